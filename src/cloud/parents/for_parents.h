#pragma once

#include <string>
#include <vector>

#include "cloud/account/user.h"
#include "platform/scene/component.h"
#include "shell/button_base.h"
#include "shell/constants.h"

namespace zumi {

class ScrollView;

/// Opens the parents' area, behind the date gate.
class OpenForParentsButton : public ButtonBase {
  void OnClick() override;

  DESCRIBE(OpenForParentsButton, ButtonBase)
};

/// Creates the layout of the parents' area that suits the screen.
class ForParentsContentSpawner : public Component {
  void OnCreate() override;

  DESCRIBE(ForParentsContentSpawner, Component)
};

/// The account panel, which offers one thing to a signed user and another to an anonymous one.
class ForParentsMyAccount : public Component {
 public:
  void RefreshView();
  void ManageDevices();

 private:
  std::vector<Ref<Node>> _acitiveIfSignedUser;
  std::vector<Ref<Node>> _acitiveIfAnonUser;

  DESCRIBE(ForParentsMyAccount, Component, _acitiveIfSignedUser, _acitiveIfAnonUser, ManageDevices)
};

/// The parents' area: a scene of its own, which returns to the one it replaced.
class ForParentsManager : public Component {
 public:
  static void OpenScene();
  void CloseScene();

  void SignIn() { OpenWhenCloudIsFree(Constants::WindowsNames::SignIn); }
  void SignUp() { OpenWhenCloudIsFree(Constants::WindowsNames::SignUp); }
  void ConnectDevices() { OpenWhenCloudIsFree(Constants::WindowsNames::ConnectDevices); }
  void LeaveFeedback() { OpenWhenCloudIsFree(Constants::WindowsNames::Feedback); }
  void ContantSupport() { OpenWhenCloudIsFree(Constants::WindowsNames::ContactUs); }
  void RateApp();
  void Logout();
  void PrivacyPolicy();
  void TermsOfUse();

 private:
  void OnCreate() override;
  void OnStart() override { Start(Begin()); }
  Routine Begin();
  void OpenWhenCloudIsFree(std::string windowName);
  bool OnBackButton();
  void OnUserSync(User::SyncType) { RefreshView(); }
  void RefreshView() { _myAccount->RefreshView(); }
  void OnScrollValueChange(Vec2 value);

  static inline std::string _previousSceneName;
  Ref<ScrollView> _scrollRect;
  Ref<ForParentsMyAccount> _myAccount;
  Ref<Node> _about;
  Ref<Node> _cat;
  float _startingAboutYPosition = 0;

  DESCRIBE(ForParentsManager, Component, _scrollRect, _myAccount, _about, _cat, CloseScene, SignIn, SignUp,
           ConnectDevices, LeaveFeedback, ContantSupport, RateApp, Logout, PrivacyPolicy, TermsOfUse)
};

}  // namespace zumi
