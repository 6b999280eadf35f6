#include <nlohmann/json.hpp>

#include "benchmarks/benchmark.h"
#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/device/screen.h"
#include "platform/media/texture.h"

namespace zumi {
namespace {

/// Ships, from `root`, a catalogue of `count` more games in rows of 25, each picture at an address of its own.
void ShipLargeCatalogue(const Files::Path& root, int count) {
  const std::string path = "ZumiCore/Library/DefaultData/LibraryDefaultJson";
  Resources::AddShippedRoots();
  Json catalogue = ParseJson(Resources::LoadText(path).value());
  Json& rows = catalogue["regularStructure"]["sections"];
  const Json sampleGame = catalogue["games"][1], sampleRows = rows;
  for (int i = 0; i < count; ++i) {
    if (i % 25 == 0) {
      rows.push_back(sampleRows[i / 25 % sampleRows.size()]);
      rows.back().update({{"type", "None"}, {"games", Json::array()}});
    }
    Json game = sampleGame;
    game["id"] = 1000 + i;
    for (const char* url : {"regularUrl", "roundUrl"}) game[url].get_ref<std::string&>() += fmt::format("?{}", i);
    rows.back()["games"].push_back(game["id"]);
    catalogue["games"].push_back(std::move(game));
  }
  Files::Write(root / (path + ".json"), JsonText(catalogue));
  Resources::AddRoot(root);
}

double TextureMegabytes() { return Texture::BytesAlive() / 1e6; }

}  // namespace

BENCHMARK(LargeCatalogue) {
  ShipLargeCatalogue(options.device / "resources", 500);
  Player app(options);
  app.WaitForTouchable("MoreGamesButton");
  app.WaitUntil([] { return !LibraryDataManager::Instance->IsDownloadEverythingInProgress(); }, "the pictures", 600);
  const double atHome = TextureMegabytes();

  const double opening = Milliseconds([&] {
    LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
    for (int frame = 0; frame < 3; ++frame) app.Frame();
  });
  app.Get("Tile");
  Report("Opening a catalogue of 500 games", opening, 150, "ms");

  // Down the whole list, with a swipe along a row after each swipe up.
  app.Step(1);
  app.TakeFrameTimes();
  double most = 0;
  const Rect screen = Screen::Bounds();
  while (app.Get("List/Content").WorldBounds().y < -1) {
    app.Drag(screen.At({0.5f, 0.2f}), screen.At({0.5f, 0.5f}));
    app.Step(0.5);
    app.Drag(screen.At({0.9f, 0.4f}), screen.At({0.3f, 0.4f}));
    app.Step(0.5);
    most = std::max(most, TextureMegabytes() - atHome);
  }
  Report("Scrolling through it, p99 of a frame", app.TakeFrameTimes().p99, 2, "ms");
  Report("Its textures at their most (all its tiles would take 280 MB)", most, 60, "MB");

  app.Back();
  app.Settle();
  app.Step(1);
  Report("Its textures after closing it", TextureMegabytes() - atHome, 0, "MB");
}

}  // namespace zumi
