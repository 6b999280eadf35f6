/*
 * Opens a creative from its widget, as a player would, and checks its sound, countdown and video.
 * Two helpers open and reopen the pop-up; the countdown test and the first video test then start
 * its part by hand with Init. Whether the game is silent is read from the first of the sound
 * manager's sources.
 */
#include "promotions/views/creative_media.h"

#include "platform/media/audio_source.h"
#include "platform/media/video_player.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives_test.h"
#include "shell/sound/sound_manager.h"

namespace zumi {
namespace {

using namespace testing;

class CreativeMedia : public Creatives {
 protected:
  static bool IsGameMuted() { return SoundManager::instance->AudioSources().at(0)->IsMuted(); }

  /// Shows a creative, and opens its pop-up from its widget.
  static CreativeModelPtr OpenPopup(Player& app, const Json& changes) {
    Show({Creative("CrossPromotion", 1, "BottomLeft1", changes)});
    WaitForCreative(app, "BottomLeft1");
    return Reopen(app);
  }

  static CreativeModelPtr Reopen(Player& app) {
    // The old pop-up has to be gone first, or the wait below could find it instead of the new one.
    app.WaitUntil([] { return !IsAWindowOpen(); }, "the last pop-up to go");
    TapWidget(app, "BottomLeft1");
    return WaitForCreative(app, "CreativePopupCrossPromotion");
  }

  template <class T>
  static Ref<T> PartOf(const CreativeModel& model) {
    return model.popupView->GetNode().GetComponentInChildren<T>(true);
  }
};

TEST_F(CreativeMedia, ASoundSilencesTheGameUntilItEndsOrItsPopupCloses) {
  UseFixtures();
  LoopbackServer server;
  const AudioClipPtr voice = AudioClip::Load("ZumiCore/Sounds/02_LogoMusic");
  server.Serve("/voice.ogg", {.body = voice->Bytes()});
  LaunchHome([&](Player& app) {
    OpenPopup(app, {{"audioUrl", server.Url("/voice.ogg")}});
    app.WaitUntil(IsGameMuted);
    // Checks 0.3 s before the end and, 0.4 s later, about 0.1 s after it.
    app.Step(voice->Length() - 0.3);
    EXPECT_TRUE(IsGameMuted());
    app.Step(0.4);
    EXPECT_FALSE(IsGameMuted());
    app.Tap("Window/Close");

    Reopen(app);
    EXPECT_TRUE(IsGameMuted());
    app.Back();
    app.Step(0.25);
    EXPECT_FALSE(IsGameMuted());
  });
  // The second pop-up played the sound without fetching it again.
  EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(CreativeMedia, ACountdownWithdrawsItsCreative) {
  LaunchHome([](Player& app) {
    const CreativeModelPtr model = OpenPopup(app, {{"offerDuration", 100'000}});
    // Leaves 90,061 s, which is 86,400 + 3,600 + 60 + 1, so that each part of the text shows a 1.
    // The countdown is started again after the jump and so begins from the new time.
    Clock::Advance(model->GetTimeLeft() - 90'061);
    PartOf<CreativeTimerComponent>(*model)->Init(model);
    EXPECT_EQ(app.TextOf("Timer"), "1.01:01:01");
    app.WaitUntil([&] { return app.TextOf("Timer") == "1.01:01:00"; }, "the first tick", 1.1);

    Clock::Advance(model->GetTimeLeft() - 2);
    app.WaitUntil([&] { return app.TextOf("Timer") == "00:00:00"; }, "the last tick", 3);
    // The zero stays for about a second: the pop-up is open after 0.9 s and gone after 1.1 s.
    app.Step(0.9);
    EXPECT_TRUE(IsAWindowOpen());
    app.Step(0.2);
    EXPECT_FALSE(IsAWindowOpen());
    EXPECT_THAT(Widgets(), IsEmpty());
  });
}

TEST_F(CreativeMedia, AVideoWaitsForItsTapAndStartsAfreshInTheNextPopup) {
  LaunchHome([](Player& app) {
    const CreativeModelPtr model = OpenPopup(app, Json::object());
    CreativeManager& manager = *CreativeManager::Instance;
    // The player is made by the manager for the model, not by the pop-up, so the same one serves
    // both pop-ups and goes when the scene does.
    manager.CreateVideoPlayerForCreativeModel(model, LibraryDataManager::Instance->GetGame(104)->videoUrl, true);
    const Ref<VideoPlayer> player = manager.GetVideoPlayerForCreativeModel(model);

    PartOf<CreativeVideoComponent>(*model)->Init(player, true);
    app.WaitForTouchable("PlayVideo");
    EXPECT_FALSE(player->IsPlaying());
    app.Tap("PlayVideo");
    app.Step(1);
    EXPECT_GT(player->Time(), 0.5);
    app.Tap("Window/Close");

    // False starts the video without a tap, from 0 and not from where it stopped.
    PartOf<CreativeVideoComponent>(*Reopen(app))->Init(player, false);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0);
    GoHome(app);
    EXPECT_FALSE(player);
  });
}

TEST_F(CreativeMedia, APagesVideoReplacesItsCoverAndSilencesTheGame) {
  LaunchHome([](Player& app) {
    // Without a pop-up the tap leads straight to the game's page.
    Show({Creative("CrossPromotion", 1, "BottomLeft1", {{"ctaType", "LibraryGamePage"}, {"hasPopup", false}})});
    WaitForCreative(app, "BottomLeft1");
    TapWidget(app, "BottomLeft1");
    EXPECT_EQ(app.Get("Skills").ChildCount(), 3);
    EXPECT_FALSE(IsGameMuted());

    app.WaitUntil([&] { return !app.Find("Cover/Picture"); }, "the cover to go");
    EXPECT_TRUE(app.Get<VideoPlayer>().IsPlaying());
    EXPECT_TRUE(IsGameMuted());
    app.Back();
    app.Step(0.3);
    EXPECT_FALSE(IsGameMuted());
  });
}

}  // namespace
}  // namespace zumi
