#pragma once

#include <string>
#include <vector>

#include "catalogue/data/library_data_manager.h"
#include "desktop/simulated_phone.h"
#include "support/harness.h"
#include "support/test_cloud.h"

namespace zumi {

/// A phone whose cloud publishes a catalogue that the test writes, with a small picture at each address.
class CatalogueTest : public testing::Test {
 protected:
  static constexpr int kThisGame = 101;
  static constexpr int kBundle = 1000001;

  CatalogueTest();

  static std::string PackageOf(int gameId) { return "vev.avudodevo.game" + std::to_string(gameId); }
  static std::string PathOf(int gameId, const std::string& kind);
  std::string UrlOf(int gameId, const std::string& kind) const { return _cloud.Url() + PathOf(gameId, kind); }

  /// This game and the games 1 to `count`, all in one row. Game 1 is featured.
  Json Document(int count);
  Json Game(int gameId);
  static Json Row(std::vector<int> games, const std::string& type = "None", const std::string& tiles = "Regular");
  /// Each call makes a new version.
  void Publish(Json document);
  /// The picture hangs until `ReleaseServer`.
  void HoldBack(int gameId, const std::string& kind);
  void Install(int gameId) const;
  std::size_t PictureRequestCount();

  /// `body` begins on an empty stage, once the catalogue is ready.
  void Launch(const std::function<void(Player&)>& body);
  static LibraryDataManager& Catalogue() { return *LibraryDataManager::Instance; }
  static void WaitForPictures(Player& app);
  static void PauseAndResume(Player& app, double secondsAway = 0);
  /// From inside a launch: lets the responses that hang go out.
  void ReleaseServer(Player& app) const;

  TestCloud _cloud;
  TestPhone _phone;
  int _version = 0;
};

}  // namespace zumi
