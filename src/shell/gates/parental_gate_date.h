#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "shell/gates/gate_answers.h"

namespace zumi {

class Label;

/// Asks for a year of birth on a keypad and lets adults through. It allows any number of tries.
class ParentalGateDate : public Component {
 public:
  /// True after a pass, false after the gate was closed.
  static inline Event<bool> OnCloseAction;

  /// Empties the gate and shows it. An earlier caller gets no answer.
  void Init(GateAnswers answers);
  void OnTapNumber(int number);
  void OnTapUndo();
  void OnTapClose();
  void ResetDate();
  void FitToScreen();

 private:
  void OnCreate() override;
  int TypedYear() const;
  void Pass();
  void Fail();

  Ref<Node> _window;
  std::vector<Ref<Label>> _dateDigitsTexts;

  GateAnswers _answers;
  std::size_t _currentdigit = 0;
  Vec2 _startScale{1};
  float _startRotation = 0;
  bool _isEnteredLastNumber = false;

  DESCRIBE(ParentalGateDate, Component, _window, _dateDigitsTexts, OnTapNumber, OnTapUndo, OnTapClose)
};

}  // namespace zumi
