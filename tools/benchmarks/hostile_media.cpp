#include <nlohmann/json.hpp>

#include "benchmarks/benchmark.h"
#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "driver/hostile_media.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/media/pixels.h"

namespace zumi {
namespace {

/// Has the local service serve `picture` as the round picture of every game, the featured one too.
void ServeAsEveryRoundPicture(const Files::Path& root, const std::string& picture) {
  Resources::AddShippedRoots();
  const Json catalogue = ParseJson(Resources::LoadText("ZumiCore/Library/DefaultData/LibraryDefaultJson").value());
  for (const Json& game : catalogue["games"]) {
    const std::string url = game.value("roundUrl", "");
    const std::size_t name = url.find("/pictures/");
    if (name == std::string::npos) continue;
    Files::Write(root / "Service/Pictures" / url.substr(name + 10), picture);
  }
  Resources::AddRoot(root);
}

/// The longest frames at Home, while the more-games button fetches its picture, and then in the catalogue.
std::pair<double, double> LongestFrames(const Options& options) {
  Player app(options);
  app.WaitForTouchable("MoreGamesButton");
  app.WaitUntil([] { return !LibraryDataManager::Instance->IsDownloadEverythingInProgress(); }, "the pictures", 600);
  app.Settle();
  const double atHome = app.TakeFrameTimes().max;
  LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
  app.WaitForScene("Library");
  app.Step(2);
  app.Settle();
  return {atHome, app.TakeFrameTimes().max};
}

}  // namespace

BENCHMARK(HostilePictures) {
  const std::pair<const char*, std::string> pictures[] = {
      {"a JPEG of 1920 x 1080 with one scan 100,000 times", HostileMedia::RepeatedScanJpeg({1920, 1080}, 100'000)},
      {"a PNG of 1 x 1 with 990 text chunks of 8 MB",
       HostileMedia::WithTextChunks(Pixels::Filled({1, 1}, Color::White()).EncodePng(), 990, 8'000'000)},
  };
  for (const auto& [what, picture] : pictures) {
    Options phone = options;
    phone.device /= what == pictures[0].first ? "jpeg" : "png";
    ServeAsEveryRoundPicture(phone.device / "resources", picture);
    for (const char* launch : {"this launch", "the next"}) {
      InOwnProcess([&] {
        const auto [atHome, inCatalogue] = LongestFrames(phone);
        Report(fmt::format("The longest frame at Home, {} served as the more-games picture, {}", what, launch), atHome,
               50, "ms");
        Report(fmt::format("The same in the catalogue, {}", launch), inCatalogue, 50, "ms");
      });
    }
  }
}

}  // namespace zumi
