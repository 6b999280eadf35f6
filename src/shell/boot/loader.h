#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace zumi {

/// Starts the app: creates each of the framework's managers once, counts the launch and opens the company splash.
class Loader : public Component {
 public:
  /// A subscriber sets its argument to true to open the first scene itself. The last one's answer counts.
  static inline Event<bool&> OverrideLoadCompanySplash;

  struct Manager {
    enum class Build { Android, IOS };
    DESCRIBE_NESTED_ENUM(Build, Android, IOS)

    Data name;         ///< Of its class and of its node.
    TemplatePtr from;  ///< Without one, the node has nothing but the manager.
    std::optional<Build> only;

    DESCRIBE_RECORD(Manager, (), name, from, only)
  };

 private:
  void OnCreate() override;
  void OnStart() override;

  std::vector<Manager> _managers;

  DESCRIBE(Loader, Component, _managers)
};

}  // namespace zumi
