#include <unistd.h>

#include <tuple>

#include <nlohmann/json.hpp>

#include "benchmarks/benchmark.h"
#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "driver/hostile_media.h"
#include "platform/core/background.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/media/pixels.h"

namespace zumi {
namespace {

bool Contains(const Json& list, const Json& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

/// Has the local service serve `picture` as the round picture of each game that may be featured, which the more-games
/// button wears.
void ServeAsMoreGamesPicture(const Files::Path& root, const std::string& picture) {
  Resources::AddShippedRoots();
  const Json catalogue = ParseJson(Resources::LoadText("ZumiCore/Library/DefaultData/LibraryDefaultJson").value());
  for (const Json& game : catalogue["games"]) {
    if (!Contains(catalogue["regularStructure"]["featured"]["games"], game["id"])) continue;
    const std::string url = game["roundUrl"];
    Files::Write(root / "Service" / "Pictures" / url.substr(url.find("/pictures/") + 10), picture);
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
  const std::tuple<const char*, const char*, std::string> pictures[] = {
      {"jpeg", "a JPEG of 1920 x 1080 with one scan 100,000 times",
       HostileMedia::RepeatedScanJpeg({1920, 1080}, 100'000)},
      {"png", "a PNG of 1 x 1 with 990 text chunks of 8 MB",
       HostileMedia::WithTextChunks(Pixels::Filled({1, 1}, Color::White()).EncodePng(), 990, 8'000'000)},
      // Within every bound, and so stored: each launch decodes it again for the button.
      {"slow", "a JPEG of 1920 x 1080 with 100 scans, the most it may have",
       HostileMedia::RepeatedScanJpeg({1920, 1080}, 90)},
  };
  for (const auto& [folder, what, picture] : pictures) {
    Options phone = options;
    phone.device /= folder;
    ServeAsMoreGamesPicture(phone.device / "resources", picture);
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

namespace zumi {
namespace {

/// Has the local service serve, for each of its videos, what `change` makes of it.
void ServeVideosAs(const Files::Path& root, const std::function<std::string(std::string)>& change) {
  Resources::AddShippedRoots();
  for (const std::string& path : Resources::List("Service/Videos", ".mp4")) {
    Files::Write(root / (path + ".mp4"), change(*Files::Read(*Resources::Find(path, ".mp4"))));
  }
  Resources::AddRoot(root);
}

/// The peak memory of a launch that opens the catalogue, whose header and pages show videos.
double PeakOfAVisit(const Options& options) {
  Player app(options);
  app.WaitForTouchable("MoreGamesButton");
  LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
  app.WaitForScene("Library");
  app.Step(5);
  app.WaitUntil([] { return !PendingWork::Any(); }, "the videos", 600);
  return PeakMebibytes(getpid());
}

}  // namespace

BENCHMARK(HostileVideos) {
  InOwnProcess([&] { Report("Peak memory of a visit to the catalogue", PeakOfAVisit(options), 400, "MiB"); });
  const std::pair<const char*, std::function<std::string(std::string)>> videos[] = {
      {"whose videos say they are 15872 x 15872",
       [](std::string mp4) {
         return HostileMedia::DeclaringSize(std::move(mp4), {15872, 15872});
       }},
      {"whose videos have 999 streams", [](std::string mp4) { return HostileMedia::WithStreams(mp4, 999); }},
  };
  for (const auto& [what, change] : videos) {
    Options phone = options;
    phone.device /= what == videos[0].first ? "huge" : "streams";
    ServeVideosAs(phone.device / "resources", change);
    InOwnProcess([&] { Report(fmt::format("The same, {}", what), PeakOfAVisit(phone), 400, "MiB"); });
  }
}

/// Decodes the largest picture that the game's own art may have.
BENCHMARK(LargestPicture) {
  const Files::Path file = options.device / "largest.png";
  InOwnProcess([&] { Files::Write(file, Pixels::Filled({8192, 8192}, Color::White()).EncodePng()); });
  InOwnProcess([&] {
    const std::optional<Pixels> pixels = Pixels::Decode(*Files::Read(file));
    if (!pixels) throw std::runtime_error("the picture did not decode");
    Report("Peak memory while decoding a picture of 8192 x 8192 (256 MiB of pixels)", PeakMebibytes(getpid()), 300,
           "MiB");
  });
}

}  // namespace zumi
