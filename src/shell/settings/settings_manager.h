#pragma once

#include "platform/scene/component.h"
#include "shell/settings/app_settings.h"

namespace zumi {

/// Offers the settings for the whole run, and hands their tables to the managers that use them.
class SettingsManager : public Component {
 public:
  static inline Ref<SettingsManager> instance;

  const GameSettings& MainSettings() const { return AppSettings::Current().main; }
  const GameExtraSettings& ExtraSettings() const { return AppSettings::Current().extra; }
  const DeploymentSettings& Deployment() const { return AppSettings::Current().deployment; }

 private:
  void OnCreate() override;
  void OnStart() override { InitExtraSettings(); }
  void InitExtraSettings();

  DESCRIBE(SettingsManager, Component)
};

}  // namespace zumi
