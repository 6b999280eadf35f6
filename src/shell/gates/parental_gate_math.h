#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "shell/gates/gate_answers.h"

namespace zumi {

class Label;
class WindowWithCat;

/// Asks for the product of two small numbers. Any of the answers ends it.
class ParentalGateMath : public Component {
 public:
  static constexpr int kNoAnswer = -1;

  /// Sets a new task and shows the gate. An earlier caller gets no answer.
  void Init(GateAnswers answers);
  /// Takes the answer on a button, or `kNoAnswer`.
  void Hide(int buttonIndex);
  void OnCloseButtonClick();

 private:
  void OnCreate() override;
  void SetNewTask();
  void Refuse();

  Ref<WindowWithCat> _windowWithCat;
  Ref<Label> _drill;
  std::vector<Ref<Label>> _answersTexts;

  GateAnswers _answers;
  int _correctAnswerIndex = 0;

  DESCRIBE(ParentalGateMath, Component, _windowWithCat, _drill, _answersTexts, Hide, OnCloseButtonClick)
};

}  // namespace zumi
