/*
 * Asks one multiplication question per showing and reports the outcome once the window has closed.
 * Init keeps the caller's answers and draws the task; a tap on an answer or on the close button
 * then plays the closing animation, whose end hides the gate and tells the caller. Taps are
 * ignored while a tween runs, so a closing under way is not started again.
 */
#include "shell/gates/parental_gate_math.h"

#include <set>

#include <fmt/format.h>

#include "cloud/analytics/event_data_factory.h"
#include "platform/core/random.h"
#include "platform/ui/label.h"
#include "shell/windows/window_manager.h"
#include "shell/windows/window_with_cat.h"

namespace zumi {
namespace {

constexpr std::string_view DRILL_FORMAT = "{0}x{1}=";

// The upper bound is exclusive, so factors run from 2 to 5 and products from 4 to 25, the same top
// as the wrong answers below.
int DrawFactor() { return Random::Range(2, 6); }
int DrawWrongAnswer() { return Random::Range(1, 26); }

}  // namespace

REGISTER_COMPONENT(ParentalGateMath)

void ParentalGateMath::OnCreate() { _windowWithCat->Init(); }

void ParentalGateMath::Init(GateAnswers answers) {
  _answers = std::move(answers);
  SetNewTask();
  EventDataFactory::CreateParentalGateOpened(ParentalGateType::Math);
  GetNode().SetActive(true);
  _windowWithCat->PlayOpenAnimation();
}

void ParentalGateMath::SetNewTask() {
  const int slots = static_cast<int>(_answersTexts.size());
  _correctAnswerIndex = Random::Range(0, slots);
  const int a = DrawFactor();
  const int b = DrawFactor();
  _drill->SetText(fmt::format(DRILL_FORMAT, a, b));

  // Starting with the product keeps wrong answers off it and off each other. For 3x4, a draw of 12
  // becomes 13, and a second 12 becomes 14.
  std::set<int> taken{a * b};
  for (int slot = 0; slot < slots; ++slot) {
    int answer = a * b;
    if (slot != _correctAnswerIndex) {
      answer = DrawWrongAnswer();
      while (!taken.insert(answer).second) ++answer;
    }
    _answersTexts[slot]->SetText(std::to_string(answer));
  }
}

void ParentalGateMath::Hide(int buttonIndex) {
  if (_windowWithCat->IsTweenInProgress()) return;
  // kNoAnswer is -1 and slots start at 0, so it counts as a failure.
  if (buttonIndex == _correctAnswerIndex) {
    EventDataFactory::CreateParentalGateSucceeded(ParentalGateType::Math);
    _windowWithCat->PlayCloseAnimation([this] {
      GetNode().SetActive(false);
      _answers.Tell(true);
    });
  } else {
    EventDataFactory::CreateParentalGateFailed(ParentalGateType::Math);
    _windowWithCat->PlayCloseAnimation([this] {
      EventDataFactory::CreateParentalGateClosed(ParentalGateType::Math);
      Refuse();
    });
  }
}

void ParentalGateMath::OnCloseButtonClick() {
  if (_windowWithCat->IsTweenInProgress()) return;
  EventDataFactory::CreateParentalGateClosed(ParentalGateType::Math);
  _windowWithCat->PlayCloseAnimation([this] { Refuse(); });
}

void ParentalGateMath::Refuse() {
  // Hidden before the caller hears, so a caller that reopens the gate from its answer is not
  // hidden again.
  GetNode().SetActive(false);
  _answers.Tell(false);
  WindowManager::instance->PlayHideSound();
}

}  // namespace zumi
