#pragma once

#include <functional>

#include "platform/core/fault.h"
#include "platform/core/ref.h"

namespace zumi {

/// What the caller of a parental gate wants done. Either callback may be empty, and both are dropped with `owner`.
struct GateAnswers {
  Ref<Object> owner;
  std::function<void()> onRightAnswer;
  std::function<void()> onWrongAnswer;

  void Tell(bool isRight) const {
    // A copy, because the callback may open the gate again and so replace itself.
    const std::function<void()> callback = isRight ? onRightAnswer : onWrongAnswer;
    if (owner && callback) Guarded("a parental gate's answer", callback);
  }
};

}  // namespace zumi
