/*
 * Checks which window is on top, what it covers and what the back key does, on a simulated phone.
 * All tests but the one on quitting go to an empty stage first, so that the windows they open are
 * the ones in play. Opening and closing take time, so the tests step the clock or wait for a
 * control before they look; some step lengths are themselves part of what is tested.
 */
#include "desktop/simulated_phone.h"
#include "platform/engine.h"
#include "platform/ui/scroll_view.h"
#include "shell/empty_stage.h"
#include "shell/screen_loader.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

WindowManager& Layer() { return *WindowManager::instance; }

// An empty name stands for no active window.
std::string ActiveName() {
  const Ref<Component> modal = Layer().GetActiveWindow();
  return modal ? modal->GetNode().Name() : "";
}

TEST(Windows, OneOfEachNameOpensAndTheNextCanOpenAsItGoes) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    Layer().ShowErrorMessage("first");
    // The message window is still open, so this one is refused; it logs the first error below and
    // makes no sound.
    Layer().ShowSuccessMessage("second");
    EXPECT_FALSE(Layer().OpenWindow("Missing"));
    EXPECT_THAT(app.TakeErrors(),
                ElementsAre("messageWindow is null!", "Window is null for path[ZumiCore/Windows/Missing]"));
    EXPECT_THAT(app.Texts(), ElementsAre("Error", "first", "OK"));

    Window::OnWindowDestroyEvent.Subscribe(app, [&](Ref<Window>) {
      // Leaving the event first keeps the closing of the third message from opening yet another.
      // By now the closing window no longer counts, so its name is free again.
      Window::OnWindowDestroyEvent.Unsubscribe(&app);
      EXPECT_FALSE(Layer().AreThereAnyVisibleWindows());
      Layer().ShowSuccessMessage("third");
    });
    app.Tap("Ok");
    EXPECT_THAT(app.Texts(), ElementsAre("Success", "third", "OK"));
    EXPECT_THAT(app.TakeSounds(), ElementsAre("WindowOpen", "WindowClose", "WindowOpen"));
    EXPECT_TRUE(Layer().AreThereAnyVisibleWindows());
  });
}

TEST(Windows, TheNewestCoversTheOthersAndGatesAndTheBlockerCoverAll) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    Layer().OpenWindow("TermsOfUse");
    Layer().ShowMessage("Title", "Text", "Fine");
    app.WaitForTouchable("Ok");
    EXPECT_FALSE(app.IsTouchable(app.Get("TermsOfUse/Close")));

    Layer().OpenWindowWithPerentalControl("PrivacyPolicy", false);
    app.WaitForTouchable("Answer0");
    EXPECT_FALSE(app.IsTouchable(app.Get("Ok")));
    Layer().ShowClickBlocker();
    EXPECT_FALSE(app.IsTouchable(app.Get("Answer0")));
    Layer().HideClickBlocker();

    AnswerMathGate(app);
    EXPECT_THAT(app.TextOf("PrivacyPolicy/Text"), HasSubstr("child"));
    app.WaitForTouchable("PrivacyPolicy/Close");  // Until it is all there, no gesture begun on it reaches it.
    const Vec2 middle = CenterOf(app.Get("PrivacyPolicy/Scroll"));
    app.Drag(middle, middle + Vec2(0, 200));
    app.Step(1);
    EXPECT_LT(app.Get<ScrollView>().NormalizedPosition().y, 0.9f);
    app.Tap("PrivacyPolicy/Close");
    EXPECT_EQ(ActiveName(), "Message");
  });
}

TEST(Windows, ANewNotificationGetsItsFullThreeSeconds) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    Layer().OpenNotification("first");
    // Past the three seconds of the first notification. The second must start its time anew: there
    // at full size after 2.9 seconds, gone after 3.6.
    app.Step(3.2);
    Layer().OpenNotification("second");
    app.Step(2.9);
    EXPECT_EQ(app.TextOf("Toast"), "second");
    EXPECT_GT(app.Get("Toast").LocalScale().x, 0.9f);
    app.Step(0.7);
    EXPECT_FALSE(app.Find("Toast"));
  });
}

TEST(Windows, TheNotificationSettlesAtTheSizeFittedToTheScreenEachTimeItShows) {
  const std::pair<Vec2i, float> cases[] = {{{768, 1024}, 0.75f}, {{1920, 1080}, 0.8f}, {{1080, 1920}, 0.75f * 1.32f}};
  for (const auto& [screen, scale] : cases) {
    SCOPED_TRACE(testing::PrintToString(screen));
    TestPhone phone;
    phone.options.screen = screen;
    phone.Launch([&](Player& app) {
      GoToEmptyStage(app);
      // Shown twice because a fitted scale applied on top of the last one would drift, from 0.75
      // to 0.5625 on the first screen.
      for (const char* text : {"first", "second"}) {
        Layer().OpenNotification(text);
        app.Step(1);
        EXPECT_NEAR(app.Get("Toast").LocalScale().x, scale, 1e-4f) << text;
        app.Step(3);
        ASSERT_FALSE(app.Find("Toast"));
      }
    });
  }
}

TEST(BackKey, PressedOverAndOverDoesNotKeepAWindowFromClosing) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    const std::function<void()> openers[] = {[] { Layer().OpenWindow("RateUs/RateUs_Portrait"); },
                                             [] { Layer().OpenNotification("text"); }};
    for (const auto& open : openers) {
      open();
      app.Step(1);
      ASSERT_TRUE(Layer().GetActiveWindow());
      // Eight presses 0.1 apart cover 0.8 seconds. If each press started the closing over, the
      // window would still be there at the end.
      for (int press = 0; press < 8; ++press) {
        app.Back();
        app.Step(0.1);
      }
      EXPECT_FALSE(Layer().GetActiveWindow());
    }
  });
}

TEST(BackKey, ClosesWhatIsModalThenAsksTheHookThenLeavesTheScene) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    Layer().AddNameBackScene({{"Blank", {"Home", false}}});
    int timesAsked = 0;
    // The hook uses up the first press it is asked about and lets the second through, which then
    // leaves for Home.
    WindowManager::OnBackButtonAction.Subscribe(app, [&](bool& isUsedUp) { isUsedUp = ++timesAsked == 1; });
    Layer().OpenWindow("TermsOfUse");
    Layer().OpenPerentalControlWithAction(app, {}, {}, true);
    Layer().OpenPerentalControlWithAction(app, {}, {}, false);
    Layer().OpenNotification("Hello");
    Layer().ShowErrorMessage("Oh dear");

    Layer().IsBackButtonEnable = false;
    // Ignored while the button is disabled: the notification still comes first below.
    app.Back();
    Layer().IsBackButtonEnable = true;
    // Closing does not go by age: Message was opened last and comes fourth, after the notification
    // and both gates. The empty name is the press that reaches the hook for the first time, so the
    // scene stays Blank.
    for (const char* next :
         {"Notification", "ParentalGateDate_Portrait", "ParentalGateMath_Portrait", "Message", "TermsOfUse", ""}) {
      app.Step(0.6);
      EXPECT_EQ(ActiveName(), next);
      EXPECT_EQ(timesAsked, 0);
      app.Back();
    }
    EXPECT_THAT(app.SceneNames(), ElementsAre("Blank"));
    app.Back();
    EXPECT_THAT(app.SceneNames(), ElementsAre("Home"));
  });
}

TEST(BackKey, SlidesBackFromTheLeftAndIsIgnoredMeanwhile) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    Build("{name: Canvas, Canvas: {}, children: [{name: Old, rect: stretch}]}");
    Layer().AddNameBackScene({{"Blank", {"Home", true}}});
    app.Back();
    app.WaitForScene("Home");
    app.Step(0.05);
    EXPECT_LT(CenterOf(app.Get("PlayButton")).x, 500);
    // Pressed in the middle of the slide, this must neither ask about quitting nor disturb the
    // arrival; the buttons' canvas is not there yet and still has to appear.
    app.Back();
    EXPECT_FALSE(app.Phone().HasDialog());
    EXPECT_FALSE(app.Find("HomeButtonsCanvas"));
    app.WaitFor("HomeButtonsCanvas");
    EXPECT_FALSE(ScreenLoader::instance->IsLoadingScreen());
  });
}

TEST(BackKey, OnHomeAsksWhetherToQuitOnAndroidAlone) {
  for (const Platform platform : {Platform::Android, Platform::IOS, Platform::Editor}) {
    TestPhone phone;
    phone.options.platform = platform;
    phone.Launch([&](Player& app) {
      app.WaitForScene("Home");
      app.Back();
      ASSERT_EQ(app.Phone().HasDialog(), platform == Platform::Android);
      if (platform != Platform::Android) return;

      EXPECT_THAT(app.TakeOpened(), ElementsAre(HasSubstr("Do you want to quit Zumi Cupcakes?")));
      // Declining must let the next press ask again, since the second answer needs an open dialog.
      app.Phone().AnswerDialog(false);
      app.Back();
      EXPECT_FALSE(Engine::IsQuitRequested());
      app.Phone().AnswerDialog(true);
      app.Frame();
      EXPECT_TRUE(Engine::IsQuitRequested());
    });
  }
}

}  // namespace
}  // namespace zumi
