/*
 * Runs the catalogue's picture downloads in a launched app against a scripted server, and judges
 * them by the requests that arrive and the files that are stored. The number given to Document is
 * the highest game id it lists besides this game's own. The app and the server do not share
 * variables during a launch, so the body reaches the server's state through routes such as /count
 * and /mend. Stored pictures outlive a launch, so a second one shows what was kept, deleted or
 * left alone.
 */
#include "catalogue/catalogue_fixture.h"
#include "catalogue/remote_textures/remote_textures_gc_manager.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "platform/core/files.h"
#include "platform/core/resources.h"
#include "platform/media/pixels.h"
#include "platform/net/http.h"
#include "storage/file_manager.h"

namespace zumi {
namespace {

using namespace testing;

class RemoteTexturesTest : public CatalogueTest {
 protected:
  static RemoteTexturesManager& Downloads() { return *RemoteTexturesManager::Instance; }
  std::string NameOf(int gameId) const { return Downloads().GetTextureNameForUrl(UrlOf(gameId, "regular")); }
  bool IsStored(int gameId) const { return FileManager::instance->SharedTextureExists(NameOf(gameId)); }
};

TEST_F(RemoteTexturesTest, TenPicturesDownloadAtOnceAndNoneASecondTime) {
  Publish(Document(6));
  // Seven games with four pictures each give the 28 requests expected at the end. While the
  // replies are held back no download can finish and make room for another, so the requests that
  // arrive show how many run at once.
  for (const int gameId : {kThisGame, 1, 2, 3, 4, 5, 6}) {
    for (const char* kind : {"coverPhoto", "regular", "round", "icon"}) HoldBack(gameId, kind);
  }
  std::atomic<std::size_t> inFlight = 0;
  _cloud.Front().On("/release", [&](const LoopbackServer::Request&) {
    inFlight = PictureRequestCount();
    _cloud.Release();
    return LoopbackServer::Response();
  });

  _cloud.Front().On("/count", [&](const LoopbackServer::Request&) {
    return LoopbackServer::Response{.body = std::to_string(PictureRequestCount())};
  });

  Launch([&](Player& app) {
    // The server counts in another process, so the launch asks it until the tenth request has arrived.
    std::string counted;
    app.WaitUntil(
        [&] {
          // The string is also the state of the poll: "asking" means a request is out, so only one
          // runs at a time, and any other answer, such as "7", leads to a new question.
          if (counted == "10") return true;
          if (counted != "asking") {
            counted = "asking";
            Http::Get(_cloud.Url() + "/count", Object::Forever(),
                      [&](const Http::Reply& reply) { counted = reply.body; });
          }
          return false;
        },
        "ten picture requests");
    // Gives an eleventh request, if there were one, time to arrive and be counted in inFlight.
    app.Step(0.5);
    ReleaseServer(app);
  });
  EXPECT_EQ(inFlight, 10u);
  EXPECT_EQ(PictureRequestCount(), 28u);
  Launch(WaitForPictures);
  EXPECT_EQ(PictureRequestCount(), 28u);
}

TEST_F(RemoteTexturesTest, RequestsMergeAndAWantedPictureOvertakesTheQueue) {
  Publish(Document(1));
  Launch([&](Player& app) {
    using enum RemoteTexturesManager::ResultType;
    WaitForPictures(app);
    std::vector<std::string> heard;
    const auto queue = [&](int gameId) {
      // gameId is copied because the callback can run after this call has returned.
      Downloads().DownloadTextureIfNeeded(UrlOf(gameId, "regular"), [&, gameId](auto result) {
        heard.push_back(fmt::format("{} {}", gameId, result == AlreadyInProgress ? "merged" : "done"));
      });
    };
    // With downloads off the requests stay queued: game 1, then this game, which is 101. The
    // second call for game 1 joins the first and hears so at once, and the move to the top puts
    // 101 before 1.
    RemoteTexturesManager::AllowDownloads = false;
    for (const int gameId : {1, kThisGame, 1}) queue(gameId);
    Downloads().PutOnTopOfTheDownloadRequestsQueueIfInQueue(NameOf(kThisGame));
    Downloads().RequestTexture(
        UrlOf(1, "regular"), [&](auto) { heard.push_back("assigned"); }, [] { FAIL(); });
    // Game 5 is not in this catalogue and nobody has queued it, so the second callback runs at
    // once, before the queued pictures are done.
    Downloads().RequestTexture(
        UrlOf(5, "regular"), [](auto) { FAIL(); }, [&] { heard.push_back("never queued"); });
    RemoteTexturesManager::AllowDownloads = true;
    app.Step(0.1);
    EXPECT_THAT(heard, ElementsAre("1 merged", "never queued", "101 done", "1 done", "assigned"));
  });
}

TEST_F(RemoteTexturesTest, APictureTooLargeToShowIsRefusedFromItsHeaderAndTheNextGoodOneIsShown) {
  Publish(Document(3));
  const std::string huge = *Files::Read(*Resources::Find("Media/huge", ".png"));
  const std::string good = Pixels::Filled({8, 8}, Color::White()).EncodePng();
  const auto isMended = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::string> urls;
  for (const int gameId : {kThisGame, 1, 2, 3}) {
    for (const char* kind : {"coverPhoto", "regular", "round", "icon"}) {
      _cloud.Front().On(PathOf(gameId, kind), [=](const LoopbackServer::Request&) {
        return LoopbackServer::Response{.body = *isMended ? good : huge};
      });
      urls.push_back(UrlOf(gameId, kind));
    }
  }
  _cloud.Front().On("/mend", [=](const LoopbackServer::Request&) {
    *isMended = true;
    return LoopbackServer::Response();
  });

  Launch([&](Player& app) {
    const auto storedCount = [&] {
      return std::ranges::count_if(urls, [&](const std::string& url) {
        return FileManager::instance->SharedTextureExists(Downloads().GetTextureNameForUrl(url));
      });
    };
    WaitForPictures(app);
    EXPECT_EQ(storedCount(), 0);
    // There is one error for each of the 16 pictures. Taking them here empties the list, so the
    // last check sees only the errors of the second attempt.
    const std::vector<std::string> errors = app.TakeErrors();
    EXPECT_THAT(errors, SizeIs(urls.size()));
    EXPECT_THAT(errors, Each(HasSubstr("the picture is 8192x8192, and a side may be at most 2048")));

    bool isAnswered = false;
    Http::Get(_cloud.Url() + "/mend", Object::Forever(), [&](const Http::Reply&) { isAnswered = true; });
    app.WaitUntil([&] { return isAnswered; }, "the server to mend");
    PauseAndResume(app);
    WaitForPictures(app);
    EXPECT_EQ(storedCount(), std::ssize(urls));
    EXPECT_THAT(app.TakeErrors(), IsEmpty());
  });
}

TEST_F(RemoteTexturesTest, ANewCatalogueDeletesThePicturesThatNobodyNeeds) {
  Publish(Document(3));
  Launch([&](Player& app) {
    WaitForPictures(app);
    RemoteTexturesGCManager::SetRequeredTextues("Other", {NameOf(2)}, true);
    EXPECT_TRUE(IsStored(3));
  });
  Publish(Document(1));
  Launch([&](Player&) {
    // The new catalogue drops games 2 and 3, but "Other" still requires the picture of 2. The
    // extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_THAT((std::vector{IsStored(1), IsStored(2), IsStored(3)}), ElementsAre(true, true, false));
    // The empty list gives up that claim, and this same call deletes the picture.
    RemoteTexturesGCManager::SetRequeredTextues("Other", {}, true);
    EXPECT_FALSE(IsStored(2));
  });
}

TEST_F(RemoteTexturesTest, PicturesAreFetchedAgainWhenTheAppThatHeldThemIsRemoved) {
  Publish(Document(1));
  const DeviceFolder device(_phone.Folder());
  const std::string holder = "vev.avudodevo.holder";
  device.Install({.packageId = holder});
  // Creates the holder's SharedFiles folder before the launch. That the pictures go there shows
  // below, where removing the holder removes them as well.
  Files::Write(device.FilesFolder(holder) / "SharedFiles" / "exists.txt", "");
  Launch([&](Player& app) {
    WaitForPictures(app);
    app.Settle();
    device.Uninstall(holder);
    PauseAndResume(app);
    EXPECT_FALSE(IsStored(1));
    WaitForPictures(app);
    EXPECT_TRUE(IsStored(1));
  });
}

TEST_F(RemoteTexturesTest, APicturesFileIsNamedByTheDigestOfItsAddressAsTheOtherAppsExpect) {
  // Written out rather than worked out: the maker's other apps look for this very file.
  const std::string url = "http://pictures.zumi.test/games/1/regular.png";
  const std::string name = "RT_64EA7E0393DE5C80FC067C2277F47755";
  _cloud.Front().Serve("/games/1/regular.png", {.body = Pixels::Filled({8, 8}, Color::White()).EncodePng()});
  Publish(Document(1));
  Launch([&](Player& app) {
    // The name depends on the address, so the test asks for a fixed host and has it routed to the
    // server, whose own address would give another name.
    Http::MapHost("http://pictures.zumi.test", _cloud.Url());
    EXPECT_EQ(Downloads().GetTextureNameForUrl(url), name);
    std::optional<RemoteTexturesManager::ResultType> result;
    Downloads().DownloadTextureIfNeeded(url, [&](auto finished) { result = finished; });
    app.WaitUntil([&] { return result.has_value(); }, "the picture");
    EXPECT_EQ(result, RemoteTexturesManager::ResultType::Success);
  });
  EXPECT_TRUE(Files::Exists(_phone.Folder() / "apps/vev.avudodevo.cupcakes/files/SharedFiles" / (name + ".png")));
}

}  // namespace
}  // namespace zumi
