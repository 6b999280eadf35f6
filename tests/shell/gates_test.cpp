/*
 * Opens the year-of-birth gate and the multiplication gate and checks what the one who asked gets
 * to hear. Constructing a Caller opens a gate, and its two callbacks write to heard; the tests
 * then tap through the Player and step the clock, because an outcome arrives some time after the
 * tap that caused it. A Caller must therefore live until the clock has been stepped, and one test
 * ends a Caller early to show that its callbacks are then dropped.
 */
#include <set>

#include "platform/core/clock.h"
#include "platform/motion/rig.h"
#include "shell/empty_stage.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr bool kDate = true, kMath = false;

/// Someone who asks for a gate and notes what they are told.
struct Caller : Object {
  // The first argument ties both callbacks to this object's life, which matters because they
  // capture the raw this pointer.
  explicit Caller(bool useDate) {
    WindowManager::instance->OpenPerentalControlWithAction(
        this, [this] { heard.push_back("right"); }, [this] { heard.push_back("wrong"); }, useDate);
  }

  // Kept in order of arrival, so comparing the whole list also catches a callback that comes
  // twice.
  std::vector<std::string> heard;
};

bool IsAGateShowing() { return !!WindowManager::instance->GetActiveWindow(); }

void TypeDigits(Player& app, const std::string& digits) {
  for (const char digit : digits) app.Tap(std::string("Key") + digit);
}

// Joins the four boxes; a box without a digit adds nothing, so "12" means that two are filled.
std::string TypedDigits(Player& app) {
  return app.TextOf("Year/1") + app.TextOf("Year/2") + app.TextOf("Year/3") + app.TextOf("Year/4");
}

// The clock stands in 2025, so 2006 makes 19 years and passes while 2007 makes 18 at most and does
// not. At the other end 1906 makes 119 and passes, and 1905 with 120 is refused.
TEST(DateGate, LetsAdultsThroughAndStaysOpenForAnyoneElse) {
  for (const Vec2i screen : {Vec2i(1080, 1920), Vec2i(2048, 1536)}) {
    TestPhone phone;
    phone.options.screen = screen;
    phone.unixMilliseconds = 1'750'000'000'000;  // June 2025
    phone.Launch([](Player& app) {
      GoToEmptyStage(app);
      const std::pair<const char*, bool> years[] = {{"2007", false}, {"2006", true},  {"1905", false}, {"1906", true},
                                                    {"0123", false}, {"9999", false}, {"1984", true}};
      for (const auto& [year, passes] : years) {
        const Caller caller(kDate);
        TypeDigits(app, year);
        app.Step(0.4);
        // The bool serves as the vector's length: one "right" for a year that passes, an empty
        // list otherwise. A refused year is thus not reported as "wrong" while the gate is still
        // open.
        EXPECT_EQ(caller.heard, std::vector<std::string>(passes, "right")) << year;
        ASSERT_EQ(IsAGateShowing(), !passes) << year;
        // The boxes must be empty again, since the next year is typed after a refusal that left
        // the gate showing.
        if (!passes) EXPECT_EQ(TypedDigits(app), "") << year;
      }
    });
  }
}

TEST(DateGate, UndoesDigitsIgnoresInputWhileItShakesAndRefusesOnClosing) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    const Caller caller(kDate);
    EXPECT_THAT(app.Texts(), Contains("Please enter your year of birth"));
    app.Step(0.1);
    app.TapAt(CenterOf(app.Get("Key1")));  // The second tap of what opened it, before it was all there.
    EXPECT_EQ(TypedDigits(app), "");
    // Undo with nothing typed must do no harm; the digits that follow still start in the first
    // box.
    app.Tap("Undo");
    TypeDigits(app, "123");
    app.Tap("Undo");
    EXPECT_EQ(TypedDigits(app), "12");

    // Completes 1245, which is refused. Until the shake ends, a key, Undo and Back must all be
    // ignored, so the boxes still read "1245" and no "wrong" is heard from Back.
    TypeDigits(app, "45");
    EXPECT_THAT(app.TakeSounds(), Contains("GateWrong"));
    app.TapAt(CenterOf(app.Get("Key5")));
    app.TapAt(CenterOf(app.Get("Undo")));
    app.Back();
    EXPECT_EQ(TypedDigits(app), "1245");
    app.Step(0.4);
    EXPECT_THAT(caller.heard, IsEmpty());

    app.Tap("Close");
    app.Step(0.4);
    EXPECT_THAT(caller.heard, ElementsAre("wrong"));
    // The earlier TakeSounds emptied the list, so this covers what came after it: closing gives
    // the click but no second "GateWrong".
    EXPECT_THAT(app.TakeSounds(), ElementsAre("Library_ButtonClick"));
    EXPECT_FALSE(IsAGateShowing());
  });
}

TEST(DateGate, GivesAPassOnlyToTheCallerItWasTypedFor) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    const Caller first(kDate);
    TypeDigits(app, "1980");
    // Asks again after the fourth digit but before the first caller has been told. The pass in
    // progress must reach neither: the first has been replaced and nothing was typed for the
    // second.
    const Caller second(kDate);
    app.Step(0.5);
    EXPECT_THAT(first.heard, IsEmpty());
    EXPECT_THAT(second.heard, IsEmpty());

    // This caller replaces the second and is gone at once. The year typed next still closes the
    // gate, but there is nobody left to tell, and the pass must not fall back to the second
    // caller.
    std::make_unique<Caller>(kDate).reset();
    TypeDigits(app, "1980");
    app.Step(0.5);
    EXPECT_THAT(second.heard, IsEmpty());
    EXPECT_FALSE(IsAGateShowing());
  });
}

TEST(MathGate, EndsWithAnyAnswerAndPassesOnlyTheProduct) {
  for (const Vec2i screen : {Vec2i(1080, 2340), Vec2i(1920, 1080)}) {
    TestPhone phone;
    phone.options.screen = screen;
    phone.Launch([](Player& app) {
      GoToEmptyStage(app);
      const std::pair<std::function<void()>, const char*> ways[] = {
          {[&] { AnswerMathGate(app); }, "right"},
          {[&] { AnswerMathGate(app, false); }, "wrong"},
          {[&] { app.Tap("Close"); }, "wrong"},
          {[&] { app.Back(); }, "wrong"},
      };
      // Each way out closes the gate and gives exactly one outcome. Close and Back count as wrong
      // answers here, down to the "GateWrong" sound.
      for (const auto& [end, outcome] : ways) {
        const Caller caller(kMath);
        app.Step(0.3);
        app.TapAt(CenterOf(app.Get("Answer1")));  // Too early: the frame is still growing.
        app.Down(CenterOf(app.Get("Answer1")));   // So is a press that is let go of once it has grown.
        app.Step(0.3);
        app.Up();
        end();
        app.Step(0.6);
        EXPECT_THAT(caller.heard, ElementsAre(outcome));
        // The comparison on the right is a bool used as a count: one sound for "wrong", none for
        // "right".
        EXPECT_EQ(std::ranges::count(app.TakeSounds(), "GateWrong"), outcome == std::string("wrong"));
        EXPECT_FALSE(IsAGateShowing());
      }
    });
  }
}

TEST(MathGate, SetsEveryTaskWithThreeDifferentAnswersAndTheRightOneAnywhere) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    std::set<std::string> drills;
    std::set<std::ptrdiff_t> rightSlots;
    // No time is stepped between openings, so the task and the answers must be in place as soon as
    // the gate is asked for.
    for (int opening = 0; opening < 300; ++opening) {
      const Caller caller(kMath);
      const std::string drill = *drills.insert(app.TextOf("Drill")).first;
      // Also guards the arithmetic below, which reads single digits at positions 0 and 2: "3x4="
      // gives 3 * 4 = 12.
      ASSERT_THAT(drill, testing::MatchesRegex("[2-5]x[2-5]="));
      const std::vector answers{app.TextOf("Answer0"), app.TextOf("Answer1"), app.TextOf("Answer2")};
      ASSERT_EQ(std::set(answers.begin(), answers.end()).size(), 3u);
      // Notes where the product stands among the answers. If it were missing, find would return
      // the end and add slot 3, which the last check refuses.
      rightSlots.insert(std::ranges::find(answers, std::to_string((drill[0] - '0') * (drill[2] - '0'))) -
                        answers.begin());
    }
    // Four values for each factor make 4 * 4 = 16 tasks, with "2x3=" and "3x2=" counted apart.
    EXPECT_EQ(drills.size(), 16u);
    EXPECT_THAT(rightSlots, ElementsAre(0, 1, 2));
  });
}

TEST(MathGate, ItsCatEntersMovesEveryFiveSecondsAndLeaves) {
  TestPhone().Launch([](Player& app) {
    GoToEmptyStage(app);
    const Caller caller(kMath);
    Rig& cat = app.Get<Rig>();
    std::vector<std::string> played;
    // Looks once per frame and notes an animation only when it differs from the last one noted, so
    // a loop that repeats appears once.
    const auto watch = [&](double seconds) {
      for (const double end = Time::SinceStart() + seconds; Time::SinceStart() < end; app.Frame()) {
        if (played.empty() || played.back() != cat.Current()) played.push_back(cat.Current());
      }
    };
    // Two movements five seconds apart fit into eight seconds if the first starts within three.
    // The second is still the latest animation when Back comes, so the exit follows it without an
    // idle between.
    watch(8);
    app.Back();
    watch(0.4);
    EXPECT_THAT(played, ElementsAre("Enter_Thinking", "Idle_Thinking", "Movement_Thinking", "Idle_Thinking",
                                    "Movement_Thinking", "Exit_Thinking"));
  });
}

}  // namespace
}  // namespace zumi
