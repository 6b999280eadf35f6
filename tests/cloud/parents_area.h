#pragma once

#include "cloud/cloud_test.h"
#include "platform/device/screen.h"
#include "platform/ui/input_field.h"

namespace zumi {

/// A phone whose parents' area a test visits as a parent would, by pointer.
class ParentsArea : public CloudTest {
 protected:
  static void AnswerDateGate(Player& app) {
    for (const char digit : std::string("1985")) app.Tap(std::string("Key") + digit);
  }

  static void Enter(Player& app) {
    app.Tap("ForParentsButton");
    AnswerDateGate(app);
    app.WaitForScene("ForParents");
    app.Settle();
  }

  static void ScrollToTheEnd(Player& app) {
    app.Drag(Screen::Bounds().At({0.5f, 0.1f}), Screen::Bounds().At({0.5f, 0.8f}));
  }

  static void Fill(Player& app, const std::string& field, const std::string& text) {
    app.Get(field).GetComponent<InputField>()->SetText("");
    app.Tap(field);
    app.Type(text);
  }

  static void SubmitAccount(Player& app, const std::string& email, const std::string& password) {
    app.WaitFor("Email");
    Fill(app, "Email", email);
    Fill(app, "Password", password);
    app.Tap("Submit");
  }

  static void AskForAReset(Player& app) {
    Enter(app);
    app.Tap("SignInButton");
    Fill(app, "Email", kEmail);
    app.Tap("Forgot");
    app.Tap("ForgotPassword/Submit");
    EXPECT_EQ(TakeMessage(app), "Please check your Email for instructions");
  }

  static void SignIn(Player& app, const std::string& password) {
    Enter(app);
    app.Tap("SignInButton");
    SubmitAccount(app, kEmail, password);
    app.WaitForTouchable("LogoutButton");
  }

  /// Sends the manage-devices mail, and tells how it went.
  static std::string ManageDevices(Player& app) {
    app.Tap("ManageDevicesButton");
    app.Tap("Submit");
    return TakeMessage(app);
  }

  /// Waits for a message, and closes it. The errors logged on the way to it are expected.
  static std::string TakeMessage(Player& app) {
    app.WaitFor("Message/Body");
    const std::string text = app.TextOf("Message/Body");
    app.Tap("Message/Ok");
    app.TakeErrors();
    return text;
  }
};

}  // namespace zumi
