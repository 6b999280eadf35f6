#pragma once

#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "cloud/analytics/analytics_response.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "desktop/phone/device_folder.h"
#include "game/game_data.h"
#include "platform/core/clock.h"
#include "platform/media/pixels.h"
#include "shell/empty_stage.h"
#include "support/test_cloud.h"

namespace zumi {

/// A phone with the shipped catalogue, in which the game `kFeatured` is featured.
class PromotionsTest : public testing::Test {
 protected:
  static constexpr int kFeatured = 103;
  static constexpr int kBundle = 1000001;

  /// `body` begins on an empty stage, once the catalogue and its pictures are there.
  void Launch(const std::function<void(Player&)>& body) {
    phone.Launch([&](Player& app) {
      GoToEmptyStage(app);
      const LibraryDataManager& catalogue = *LibraryDataManager::Instance;
      app.WaitUntil([&] { return catalogue.IsReady() && !catalogue.IsDownloadEverythingInProgress(); },
                    "the catalogue");
      body(app);
    });
  }

  /// `name` is the end of a game's package id, as "dinodig".
  void Install(const std::string& name) const {
    const AppManifest app{
        .packageId = "vev.avudodevo." + name, .providers = {}, .urlScheme = "zumi" + name, .command = {"true"}};
    ASSERT_TRUE(DeviceFolder(phone.Folder()).Install(app));
  }

  static void EnterSnapshotScreen(Player& app) {
    GameData::SnapshotScreenshot = Texture::FromPixels(Pixels::Filled({54, 96}, Color::FromHex(0xFF0080)));
    Scenes::Load("NewSnapshot");
    app.Frame();
  }

  /// The address of a picture of the local service, as "dino_dig/cover".
  static std::string Picture(const std::string& name) {
    return ZumiCloudManager::Instance->GetHost() + "/pictures/" + name + ".png";
  }

  /// An item of a reply's list, whose record travels as text.
  static Json Item(const std::string& type, const Json& record) { return {{"type", type}, {"data", JsonText(record)}}; }

  /// An accepted batch of events, with `text` under `key`.
  static AnalyticsResponse ReplyWith(const std::string& key, const std::string& text) {
    return AnalyticsResponse(TestCloud::Ok({{key, text}}).body);
  }

  TestPhone phone;
};

}  // namespace zumi
