#pragma once

#include <functional>
#include <vector>

#include "platform/core/event.h"

namespace zumi {

class CreativeModel;

/// A creative's call to action: what its pop-up's button does, or its widget when it has no pop-up.
class CreativeCTA {
 public:
  /// Hears once whether something opened. Behind a gate that can be much later, so it holds `Ref`s and values only.
  using OnFinish = std::function<void(bool)>;

  /// Raised when a call to action has done its work.
  static inline Event<const CreativeCTA&> OnCTAExecutedAction;

  explicit CreativeCTA(CreativeModel& creativeModel) : _creativeModel(creativeModel) {}
  CreativeCTA(const CreativeCTA&) = delete;

  void Execute(OnFinish onFinish = {});
  /// Launches the game, or opens its store page behind the gate.
  void OpenGame(int gameId, const OnFinish& onFinish) const;
  /// For the game page, whose own button does the work.
  void OnCTAExecutedByOutsideBehaviour();
  bool DidActionExecuted() const { return _didActionExecuted; }

  std::vector<int> ExtraParamsForTracking;  ///< The game or bundle that it last acted on.

 private:
  /// Only shows more about the game or bundle, so the work is not done yet.
  bool LeadsToPage() const;
  bool OpenPage(int id) const;
  /// After the date gate, `action` reports to `onFinish`; a wrong answer reports false.
  void ExecuteWithParentalGate(std::function<void(const OnFinish&)> action, const OnFinish& onFinish) const;
  void OnCTAExecuted();

  CreativeModel& _creativeModel;
  bool _didActionExecuted = false;
};

}  // namespace zumi
