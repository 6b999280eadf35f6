/*
 * Follows a rating from the button on Home through the math gate and the window of faces to the
 * store, and checks what was opened, reported and told to the asker. How many plays have ended and
 * whether someone was unhappy must outlast a launch, so one phone is launched repeatedly. The
 * later tests call Utils::RateApp directly, once the catalogue has arrived. TakeOpened and
 * TakeErrors hand over what has gathered since they were last called, which makes the order of the
 * checks matter.
 */
#include "catalogue/data/library_data_manager.h"
#include "platform/core/background.h"
#include "platform/device/store_review.h"
#include "platform/scene/template.h"
#include "shell/empty_stage.h"
#include "shell/rate_us/rate_app.h"
#include "shell/utils/session.h"
#include "support/test_cloud.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

/// Stands in for the store, whose review flow always fails at the request on the simulated phone.
class ScriptedStore : public StoreReview {
 public:
  explicit ScriptedStore(ErrorCode launchOutcome) : _launchOutcome(launchOutcome) {}

  // Answers through the main thread's queue, so the caller gets its result after this call has
  // returned, as with a flow that takes time.
  void RequestReviewFlow(Ref<Object>, std::function<void(ErrorCode, ReviewInfo)> onDone) override {
    MainThread::Post([onDone] { onDone(ErrorCode::NoError, {"ticket"}); });
  }
  void LaunchReviewFlow(const ReviewInfo& info, Ref<Object>, std::function<void(ErrorCode)> onDone) override {
    EXPECT_EQ(info.ticket, "ticket");
    // Copies the outcome into the callback, which therefore does not need this object when it
    // runs.
    MainThread::Post([onDone, outcome = _launchOutcome] { onDone(outcome); });
  }

 private:
  ErrorCode _launchOutcome;
};

// Waits for the other button first: the rating button counts as absent only once Home has put its
// buttons up.
bool HomeOffersRating(Player& app) {
  app.WaitFor("MoreGamesButton");
  return !!app.Find("RateUsButton");
}

void WaitForCatalogue(Player& app) {
  GoToEmptyStage(app);
  app.WaitUntil([] { return LibraryDataManager::Instance->IsReady(); });
}

// Taps a control, passes the gate, makes a choice and checks that the window has closed. The steps
// between leave time for the gate to go and for the window to open and shut.
void Rate(Player& app, const std::string& control, const std::string& choice) {
  app.Tap(control);
  AnswerMathGate(app);
  app.Step(0.6);
  app.Tap(choice);
  app.Step(0.6);
  EXPECT_FALSE(app.Find("Faces"));
}

TEST(RateUs, IsOfferedFromTheSecondCupcakeOnUntilSomeoneIsUnhappy) {
  TestPhone phone;
  // Launches with no play and with one play behind them offer nothing; each then adds a play, so
  // the third launch starts with two.
  for (int finished = 0; finished < 2; ++finished) {
    phone.Launch([](Player& app) {
      EXPECT_FALSE(HomeOffersRating(app));
      Utils::OnGamePlaySessionEnded();
    });
  }
  phone.Launch([](Player& app) {
    ASSERT_TRUE(HomeOffersRating(app));
    // Adds the widget as a second way to rate, so that the end of this launch can show both
    // disappearing together.
    Instantiate("ZumiCore/Prefabs/RateUsWidget", app.Get("HomeButtonsCanvas"));
    Rate(app, "RateUsWidget", "RateUs_Portrait/Close");
    EXPECT_THAT(app.TakeOpened(), IsEmpty());

    // The simulated store fails at the request, so a happy face is led to the store page instead
    // and the failure is reported.
    Rate(app, "RateUsButton", "Face3");
    EXPECT_THAT(app.TakeErrors(), ElementsAre("ErrorRequestingFlow"));
    EXPECT_THAT(app.TakeOpened(), ElementsAre(HasSubstr("details?id=vev.avudodevo.cupcakes")));

    // An unhappy face opens nothing and withdraws both offers at once; the fourth launch shows
    // that this is remembered.
    Rate(app, "RateUsButton", "Face2");
    EXPECT_THAT(app.TakeOpened(), IsEmpty());
    EXPECT_FALSE(app.Find("RateUsButton") || app.Find("RateUsWidget"));
  });
  phone.Launch([](Player& app) { EXPECT_FALSE(HomeOffersRating(app)); });
}

TEST(RateUs, SkipsTheWindowButNotTheGateWhileTheGameIsInReview) {
  TestCloud cloud;
  cloud.Script("get_library", [&](const TestCloud::Request& request) {
    // Passes the request on and changes one flag in the genuine reply, so the rest of the
    // catalogue stays as the cloud gives it.
    TestCloud::Response reply = cloud.Real(request);
    reply.body = Text::Replace(reply.body, R"("is_game_in_review":"0")", R"("is_game_in_review":"1")");
    return reply;
  });
  TestPhone phone;
  phone.settings = cloud.Settings();
  phone.Launch([](Player& app) {
    WaitForCatalogue(app);
    // The callback hears whether the gate was passed, and only a right answer reaches the store.
    // The single error checked after the loop belongs to that right answer.
    for (const bool isRight : {false, true}) {
      std::vector<bool> heard;
      Utils::RateApp(true, [&](bool didRate) { heard.push_back(didRate); });
      AnswerMathGate(app, isRight);
      EXPECT_THAT(heard, ElementsAre(isRight));
      EXPECT_EQ(app.TakeOpened().size(), isRight ? 1u : 0u);
      EXPECT_FALSE(app.Find("Faces"));
    }
    EXPECT_THAT(app.TakeErrors(), ElementsAre("ErrorRequestingFlow"));
  });
}

TEST(RateUs, OpensTheStorePageOnlyWhereNoReviewCanBeShown) {
  using enum StoreReview::ErrorCode;
  const struct {
    Platform platform;
    const char* store;
    StoreReview::ErrorCode launch;
    const char* opened;
    // Left out of a row, this is empty and means that no error is expected.
    std::vector<std::string> errors;
  } cases[] = {
      {Platform::Android, "GooglePlay", NoError, nullptr},
      {Platform::Android, "GooglePlay", ErrorLaunchingFlow, "details?id=", {"ErrorLaunchingFlow"}},
      {Platform::Android, "AmazonAppStore", NoError, "android?p=", {"No case found for appstore[AmazonAppStore]"}},
      {Platform::IOS, "GooglePlay", NoError, "/app/id200000101?action=write-review"},
      {Platform::Editor, "GooglePlay", ErrorLaunchingFlow, nullptr},
  };
  for (const auto& expected : cases) {
    // The difference of the two pointers is the row's index, which names the failing case.
    SCOPED_TRACE(&expected - cases);
    TestPhone phone;
    phone.options.platform = expected.platform;
    phone.options.screen = {1920, 1080};
    phone.settings["androidStore"] = expected.store;
    phone.Launch([&](Player& app) {
      WaitForCatalogue(app);
      // Nothing hands this object on: constructing a StoreReview is enough to put it in use. It
      // has to stay in scope until the last step.
      const ScriptedStore store(expected.launch);
      std::vector<bool> heard;
      // With false as the first argument the window opens without a math gate.
      Utils::RateApp(false, [&](bool didRate) { heard.push_back(didRate); });
      app.Step(0.3);
      app.TapAt(CenterOf(app.Get("Face1")));  // Too early: the frame is still growing.
      app.Step(0.3);
      app.Tap("Face5");
      app.Step(0.6);

      // The callback gets false in every row, whether a review, a page or nothing was shown.
      EXPECT_THAT(heard, ElementsAre(false));
      EXPECT_THAT(app.TakeErrors(), ElementsAreArray(expected.errors));
      if (expected.opened) EXPECT_THAT(app.TakeOpened(), ElementsAre(HasSubstr(expected.opened)));
      // The line before emptied the list, so this says that nothing further was opened; for rows
      // without a page it is the whole check.
      EXPECT_THAT(app.TakeOpened(), IsEmpty());
    });
  }
}

}  // namespace
}  // namespace zumi
