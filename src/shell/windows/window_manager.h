#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/template.h"
#include "shell/settings/game_settings.h"
#include "shell/windows/window.h"

namespace zumi {

class AndroidDialog;
class ParentalGateDate;
class ParentalGateMath;
class ZumiNotification;

/// The layer above all scenes: windows, parental gates, the notification and the click blocker. It also answers the
/// back key.
class WindowManager : public Component {
 public:
  static inline Ref<WindowManager> instance;
  /// Asked on the back key when nothing modal shows. A subscriber sets its argument to true to use the key up.
  static inline Event<bool&> OnBackButtonAction;

  bool IsBackButtonEnable = true;

  /// Each gives nothing when the template is missing, or when a window of its name is open already.
  Ref<Window> OpenWindow(const std::string& windowName);
  Ref<Window> OpenWindowFromPath(const std::string& path, bool allowMultipleOfTheSameType = false);
  Ref<Window> OpenWindowFromTemplate(const TemplatePtr& source, bool allowMultipleOfTheSameType = false);
  void OnWindowDestroyed(Ref<Window> window);

  /// Shows the date gate or the math gate. Either callback may be empty, and both are dropped with `owner`.
  void OpenPerentalControlWithAction(Ref<Object> owner, std::function<void()> onRightAnswer,
                                     std::function<void()> onWrongAnswer, bool useDate);
  void OpenWindowWithPerentalControl(const std::string& windowName, bool useDate);
  void OpenWindowWithPerentalControlFromPath(const std::string& path, bool useDate);
  Ref<ParentalGateMath> GetParentalGateMath();
  Ref<Node> ParentalControlTransform() const;

  /// These take ready texts. While one message is open, further ones are dropped.
  void ShowMessage(const std::string& title, const std::string& text, const std::string& buttonText);
  void ShowErrorMessage(const std::string& text);
  void ShowSuccessMessage(const std::string& text);
  void OpenNotification(const std::string& massage);
  void ShowAndroidDialog();

  void ShowClickBlocker() { _clickBlocker->SetActive(true); }
  void HideClickBlocker() { _clickBlocker->SetActive(false); }

  /// Gates and the notification do not count.
  bool AreThereAnyVisibleWindows() const { return !!NewestWindow(); }
  /// What the back key would close.
  Ref<Component> GetActiveWindow() const;
  void AddNameBackScene(const Name_Back_Scene& nameBackScene);

  /// Stays audible while the catalogue mutes the game. An empty name plays nothing.
  void PlaySound(const std::string& soundName);
  void PlayHideSound() { PlaySound(_prentelControlHideSoundName); }

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<Window> NewestWindow() const;
  bool IsOpen(const std::string& name) const;
  void Close(Ref<Component> modal);
  void LeaveScene();

  Name_Back_Scene _nameBackScene;
  Ref<ZumiNotification> _notification;
  Ref<AndroidDialog> _androidDialog;
  Ref<Node> _clickBlocker;
  std::string _prentelControlPopUpSoundName;
  std::string _prentelControlHideSoundName;

  std::vector<Ref<Window>> _openWindows;
  Ref<ParentalGateDate> _parentalGateDate;
  Ref<ParentalGateMath> _parentalGateMath;

  DESCRIBE(WindowManager, Component, _nameBackScene, _notification, _androidDialog, _clickBlocker,
           _prentelControlPopUpSoundName, _prentelControlHideSoundName)
};

}  // namespace zumi
