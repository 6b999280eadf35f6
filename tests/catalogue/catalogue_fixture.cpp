/*
 * Builds a small catalogue on a local test cloud and runs the app against it. `Document` puts the
 * games together and serves their pictures, `Publish` scripts the server's answer for it, and
 * `Launch` hands over to the test once the catalogue is ready. Pictures held back hang until
 * `ReleaseServer` lets them go.
 */
#include "catalogue/catalogue_fixture.h"

#include <numeric>

#include "platform/core/clock.h"
#include "platform/media/pixels.h"
#include "platform/net/http.h"
#include "shell/empty_stage.h"

namespace zumi {
namespace {

std::string SmallPicture() { return Pixels::Filled({8, 8}, Color::White()).EncodePng(); }

}  // namespace

CatalogueTest::CatalogueTest() {
  UseFixtures();
  _phone.settings = _cloud.Settings();
  _cloud.Front().On("/release", [this](const LoopbackServer::Request&) {
    _cloud.Release();
    return LoopbackServer::Response();
  });
}

std::string CatalogueTest::PathOf(int gameId, const std::string& kind) {
  return "/pictures/" + std::to_string(gameId) + "/" + kind;
}

Json CatalogueTest::Game(int gameId) {
  const std::string number = std::to_string(gameId);
  Json game = {{"id", gameId}};
  for (const std::string kind : {"coverPhoto", "regular", "round", "icon"}) {
    // The picture is served along with the entry that links to it, so building a game is enough to
    // make its four URLs answer.
    _cloud.Front().Serve(PathOf(gameId, kind), {.body = SmallPicture()});
    game[kind + "Url"] = UrlOf(gameId, kind);
  }
  game["platforms"]["googlePlay"] = {{"bundleId", PackageOf(gameId)}};
  game["platforms"]["ios"] = {{"urlScheme", "game" + number}, {"itunesLink", "https://store.test/" + number}};
  return game;
}

Json CatalogueTest::Row(std::vector<int> games, const std::string& type, const std::string& tiles) {
  return {{"template", tiles}, {"type", type}, {"titleTextKey", "title"}, {"games", games}};
}

// A `count` of 3 lists games 1, 2 and 3 in the row, while `kThisGame` is among the games but not
// added to the row. The featured section names game 1, so `count` should be at least 1.
Json CatalogueTest::Document(int count) {
  std::vector<int> gameIds(count);
  std::iota(gameIds.begin(), gameIds.end(), 1);

  Json document = {{"games", {Game(kThisGame)}}, {"countryLocalizedName", "Here"}};
  for (const int gameId : gameIds) document["games"].push_back(Game(gameId));
  document["regularStructure"] = {{"sections", {Row(gameIds)}},
                                  {"featured", {{"games", {1}}, {"buttonTextKey", "look"}}},
                                  {"gameWindow", {{"buttonTextKey", "get"}, {"buttonPlayTextKey", "play"}}},
                                  {"gameBundleWindow", {{"buttonTextKey", "get"}}}};
  for (const char* key : {"title", "look", "get", "play", "library_coming_soon_cta", "library_gamepage_skills_title",
                          "badge_new", "badge_choice", "badge_top10"}) {
    // Each text's value is its own key, so a label on screen shows which key it came from.
    document["localizationTexts"].push_back({{"key", key}, {"value", key}});
  }
  return document;
}

void CatalogueTest::Publish(Json document) {
  const std::string version = std::to_string(++_version);
  document["dateModified"] = version;
  _cloud.Script("get_library", [version, text = JsonText(document)](const TestCloud::Request& request) {
    // The first version is "1": an app that sends no date gets the whole text, one that sends "1"
    // is told it is up to date. The next `Publish` makes it "2", and the same app gets the text
    // again.
    const bool isCurrent = request.fields["library_data"].value("date_modified", "") == version;
    return TestCloud::Ok({{"library_json", isCurrent ? "ALREADY_UP_TO_DATE" : text},
                          {"is_game_in_review", "0"},
                          {"should_send_analytics_events", "0"}});
  });
}

// Serves the same path as `Game`, so it belongs after the document has been built.
void CatalogueTest::HoldBack(int gameId, const std::string& kind) {
  _cloud.Front().Serve(PathOf(gameId, kind), {.body = SmallPicture(), .hangs = true});
}

void CatalogueTest::Install(int gameId) const {
  // The package and URL scheme must match those `Game` writes, such as "game7" for game 7. The
  // command `true` just exits with success.
  const AppManifest app{.packageId = PackageOf(gameId),
                        .providers = {},
                        .urlScheme = "game" + std::to_string(gameId),
                        .command = {"true"}};
  ASSERT_TRUE(DeviceFolder(_phone.Folder()).Install(app));
}

std::size_t CatalogueTest::PictureRequestCount() {
  // Counts by the prefix that `PathOf` writes, so the two must change together.
  return std::ranges::count_if(_cloud.Front().Requests(),
                               [](const auto& request) { return request.path.starts_with("/pictures/"); });
}

void CatalogueTest::Launch(const std::function<void(Player&)>& body) {
  _phone.Launch([&](Player& app) {
    GoToEmptyStage(app);
    app.WaitUntil([] { return Catalogue().IsReady(); }, "the catalogue");
    body(app);
  });
}

void CatalogueTest::WaitForPictures(Player& app) {
  app.WaitUntil([] { return !Catalogue().IsDownloadEverythingInProgress(); }, "the catalogue's pictures");
}

void CatalogueTest::PauseAndResume(Player& app, double secondsAway) {
  app.Pause();
  // The clock moves while the app is paused, so the time passes as time away.
  Clock::Advance(secondsAway);
  app.Resume();
}

void CatalogueTest::ReleaseServer(Player& app) const {
  // The constructor's handler for this path calls `_cloud.Release()`. The reply is ignored; the
  // wait below goes by the downloads instead.
  Http::Get(_cloud.Url() + "/release", Object::Forever(), [](const Http::Reply&) {});
  WaitForPictures(app);
}

}  // namespace zumi
