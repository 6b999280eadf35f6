/*
 * Runs a gate that asks for a year of birth: `Init` clears and shows it, each tapped digit fills a
 * label, and the last one leads to `Pass` or `Fail`. `_isEnteredLastNumber` locks the buttons
 * while the outcome plays; after a pass or a close it stays set until the next `Init`.
 */
#include "shell/gates/parental_gate_date.h"

#include "cloud/analytics/event_data_factory.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/motion/tweens.h"
#include "platform/ui/label.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/screen.h"
#include "shell/windows/window.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

/// Neither age itself passes.
constexpr int kTooYoung = 18;
constexpr int kTooOld = 120;

constexpr float kTabletScale = 0.7f;
constexpr float kShakeDegrees = -10;
constexpr TweenOptions kShake{.time = 0.3f};
constexpr TweenOptions kShrink{.time = 0.3f, .ease = Ease::InBack};

void PlayClick() { SoundManager::instance->Play("Library_ButtonClick"); }

}  // namespace

REGISTER_COMPONENT(ParentalGateDate)

void ParentalGateDate::OnCreate() {
  // Fitting comes before the scale is remembered, so `Init` restores the fitted scale, 0.7 on a
  // portrait tablet, and not the one the window began with.
  FitToScreen();
  _startScale = _window->LocalScale();
  _startRotation = _window->LocalRotation();
}

void ParentalGateDate::FitToScreen() {
  if (Utils::GetScreenType() == ScreenType::PortraitTablet) _window->SetLocalScale(Vec2(kTabletScale));
}

void ParentalGateDate::Init(GateAnswers answers) {
  EventDataFactory::CreateParentalGateOpened(ParentalGateType::Date);
  // The end of an earlier caller's pass must not let this one through.
  Tweens::Stop(_window);
  _answers = std::move(answers);
  _isEnteredLastNumber = false;
  _window->SetLocalScale(_startScale);
  _window->SetLocalRotation(_startRotation);
  ResetDate();
  GetNode().SetActive(true);
  AppearUnderTheFinger(GetNode());
}

void ParentalGateDate::ResetDate() {
  for (const Ref<Label>& digit : _dateDigitsTexts) digit->SetText("");
  _currentdigit = 0;
}

void ParentalGateDate::OnTapNumber(int number) {
  if (_isEnteredLastNumber) return;
  PlayClick();
  _dateDigitsTexts.at(_currentdigit++)->SetText(std::to_string(number));
  // The number of labels decides how many digits are asked for.
  if (_currentdigit < _dateDigitsTexts.size()) return;

  _isEnteredLastNumber = true;
  // Only years are compared, not birthdays: in 2030 a typed 2011 gives 19 and passes, while 2012
  // gives 18 and fails.
  const int age = Clock::LocalYear() - TypedYear();
  const bool isAdult = age > kTooYoung && age < kTooOld;
  isAdult ? Pass() : Fail();
}

int ParentalGateDate::TypedYear() const {
  std::string year;
  for (const Ref<Label>& digit : _dateDigitsTexts) year += digit->Text();
  // Text that is not a number counts as year 0, which makes the age far too high to pass.
  return Text::ToInt(year).value_or(0);
}

void ParentalGateDate::Pass() {
  Tweens::ScaleTo(_window, Vec2(0), kShrink).Then(this, [this] {
    EventDataFactory::CreateParentalGateSucceeded(ParentalGateType::Date);
    _answers.Tell(true);
    GetNode().SetActive(false);
    OnCloseAction.Raise(true);
  });
}

// A wrong year is not reported to the caller: the digits are cleared for another try, and
// `onWrongAnswer` runs only through `OnTapClose`.
void ParentalGateDate::Fail() {
  EventDataFactory::CreateParentalGateFailed(ParentalGateType::Date);
  WindowManager::instance->PlayHideSound();
  Tweens::PunchRotation(_window, kShakeDegrees, kShake).Then(this, [this] {
    _window->SetLocalRotation(_startRotation);
    ResetDate();
    _isEnteredLastNumber = false;
  });
}

void ParentalGateDate::OnTapUndo() {
  if (_isEnteredLastNumber) return;
  PlayClick();
  if (_currentdigit > 0) _dateDigitsTexts[--_currentdigit]->SetText("");
}

void ParentalGateDate::OnTapClose() {
  if (_isEnteredLastNumber) return;
  _isEnteredLastNumber = true;
  PlayClick();
  Tweens::ScaleTo(_window, Vec2(0), kShrink).Then(this, [this] {
    EventDataFactory::CreateParentalGateClosed(ParentalGateType::Date);
    // Hidden before the caller is told, because its callback may call `Init` again, and hiding
    // afterwards would close the gate just opened.
    GetNode().SetActive(false);
    _answers.Tell(false);
    OnCloseAction.Raise(false);
  });
}

}  // namespace zumi
