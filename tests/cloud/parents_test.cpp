/*
 * Walks simulated phones through the parents' area and compares what the screens say with what the
 * cloud service received, mailed and kept on disk. A launch runs its lambda as one visit to the
 * app, and the phone's folder carries its state over to the next launch, so some tests read the
 * outbox or move the clock between visits. A phone's settings decide which service it talks to:
 * the fixture's scriptable `cloud`, a standalone one or, once cleared, the embedded one, whose
 * data lies in the phone's own folder.
 */
#include <regex>

#include <httplib.h>

#include "cloud/parents_area.h"
#include "desktop/simulated_phone.h"
#include "driver/protocol.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/screen.h"
#include "platform/media/letters.h"
#include "platform/media/rich_text.h"
#include "platform/media/video_player.h"
#include "platform/net/http.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/stage.h"
#include "shell/settings/app_settings.h"
#include "shell/windows/window.h"
#include "storage/keychain_manager.h"

namespace zumi {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Follows the link of the service's last mail as a browser would, and chooses `password` on its page.
std::string ChooseNewPassword(const Files::Path& dataFolder, const std::string& password) {
  // There must be a mail already, because back() on an empty vector is undefined. Callers
  // therefore wait for the message that confirms the sending first.
  const std::string mail = ReadOutbox(dataFolder).back();
  std::smatch link;
  if (!std::regex_search(mail, link, std::regex(R"((http://[^/\s]+)(/reset-password\S+))"))) return "no link";
  httplib::Client browser(link.str(1));
  const httplib::Result form = browser.Get(link.str(2));
  if (!form || form->body.find("<form") == std::string::npos) return "no form";
  // The form goes back to the same path it came from, link parameters included, as a browser does
  // with a form that names no other target.
  const httplib::Result changed = browser.Post(link.str(2), httplib::Params{{"password", password}});
  return changed ? changed->body : "no reply";
}

/// Every line of a label that wraps begins where the line breaking rules allow, and its last line is more than one
/// letter with its punctuation. `screen` names where the label was seen.
void ExpectLinesEndWhereTheyMay(const std::string& screen) {
  for (const Ref<Node>& node : Stage::NodesInDrawingOrder()) {
    const Ref<Label> label = node->GetComponent<Label>();
    if (!label || label->Text().empty()) continue;
    const std::vector<Label::ShownLine> lines = label->ShownLines();
    // A label on one line has no break to judge, and a short caption of one letter must not fail
    // the check on last lines.
    if (lines.size() < 2) continue;
    SCOPED_TRACE(screen + " " + node->Path() + " " + label->Text());
    // The breaks are worked out on the text without its markup, since tags are not drawn and would
    // shift the positions against the shown lines.
    std::u32string text;
    for (const TextSpan& span : ParseRichText(label->Text(), FontStyle::Normal)) text += span.text;
    const std::vector<bool> breaks = LineBreakOpportunities(text);
    std::size_t at = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      const std::u32string shown = Text::DecodeUtf8(lines[l].text);
      // Searching from the end of the previous line keeps a repeated word from matching at its
      // earlier place, and steps over white space dropped at a break.
      const std::size_t start = text.find(shown, at);
      ASSERT_NE(start, text.npos) << lines[l].text;
      // breaks[start] tells whether a line may begin at that character. The first line needs no
      // permission, nor does one that follows a newline in the text itself.
      if (l > 0 && text[start - 1] != U'\n') EXPECT_TRUE(breaks[start]) << lines[l].text;
      at = start + shown.size();
    }
    EXPECT_GT(std::ranges::count_if(Text::DecodeUtf8(lines.back().text), IsLetter), 1) << lines.back().text;
  }
}

// Thai, Japanese and Chinese are written without spaces between words, so their breaks need
// language rules, and Hebrew adds text that runs from right to left. Each locale gets a new phone,
// so nothing stored under one language reaches the next.
TEST_F(ParentsArea, EveryWrappedLineInTheAreaItsGateAndItsWindowsEndsWhereItsLanguageAllows) {
  for (const char* locale : {"th_TH", "ja_JP", "zh_CN", "he_IL"}) {
    TestPhone visit;
    visit.settings = cloud.Settings();
    visit.options.locale = locale;
    visit.Launch([&](Player& app) {
      app.Tap("ForParentsButton");
      // The gate has to be looked at before it is answered, as the right digits lead straight on
      // to the area.
      ExpectLinesEndWhereTheyMay(std::string(locale) + " gate");
      AnswerDateGate(app);
      app.WaitForScene("ForParents");
      app.Settle();
      ExpectLinesEndWhereTheyMay(std::string(locale) + " area");
      for (const char* window : {"SignInButton", "SignUpButton", "ConnectEntry", "FeedbackEntry", "ContactEntry"}) {
        app.Tap(window);
        app.Settle();
        ExpectLinesEndWhereTheyMay(std::string(locale) + " " + window);
        if (std::string_view(window) == "SignInButton") {
          app.Tap("Forgot");
          app.Settle();
          ExpectLinesEndWhereTheyMay(std::string(locale) + " Forgot");
        }
        // A single Back has to end at the area from the forgot window too, because the next round
        // taps an entry there.
        app.Back();
        app.Settle();
      }
      app.TakeErrors();
    });
  }
}

// Secrets are gathered while the visit goes on, then looked for in the captured log. The password
// is also looked for in the files of both devices and of the service.
TEST_F(ParentsArea, AnAccountIsMadeLeftAndTakenUpOnAnotherDeviceAndNoSecretLeaks) {
  const StandaloneCloud service;
  phone.settings = service.Settings();
  phone.Launch([](Player& app) {
    Log::SetThreshold(Log::Level::Info);
    testing::internal::CaptureStderr();
    std::vector<std::string> secrets = {kPassword, TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase};
    // Signing up, out and in can each change the tokens, so they are collected at each of these
    // stages, once the account is ready. An empty token would make the test fail, since every log
    // contains the empty string.
    const auto awaitPanel = [&](const char* button) {
      app.WaitForTouchable(button);
      AwaitAccount(app);
      secrets.insert(secrets.end(), {User::GetDeviceToken(), User::GetUserToken(), User::GetUserJwtPassphrase()});
    };

    Enter(app);
    app.Tap("SignUpButton");
    SubmitAccount(app, kEmail, kPassword);
    awaitPanel("LogoutButton");
    app.Tap("LogoutButton");
    awaitPanel("SignInButton");
    EXPECT_TRUE(User::IsAnonUser());

    app.Tap("SignInButton");
    SubmitAccount(app, kEmail, "not the password");
    EXPECT_EQ(TakeMessage(app), "Invalid Email Or Password");
    // The refused attempt leaves the sign-in window open, so the form is filled again without
    // tapping SignInButton.
    SubmitAccount(app, kEmail, kPassword);
    awaitPanel("LogoutButton");
    app.Back();
    app.WaitForScene("Home");

    // This ends the capture begun at the top of the visit, and has to come before the log is
    // searched.
    const std::string log = testing::internal::GetCapturedStderr();
    // Finding the login in the log proves that the capture worked; an empty log would pass the
    // search for secrets without showing anything.
    EXPECT_THAT(log, HasSubstr("op[login]"));
    for (const std::string& secret : secrets) EXPECT_THAT(log, Not(HasSubstr(secret)));
  });

  TestPhone tablet;
  tablet.settings = service.Settings();
  tablet.options.platform = Platform::IOS;
  tablet.Launch([](Player& app) {
    Enter(app);
    app.Tap("SignInButton");
    app.Tap("Email");
    // The whole form is done from the keyboard: the tab moves from the address to the password,
    // and the newline submits.
    app.Type(std::string(kEmail) + "\t" + kPassword + "\n");
    app.Tap("ManageDevicesButton");
    app.Tap("Submit");
    EXPECT_EQ(TakeMessage(app), "Instructions have been sent!");
    app.Tap("ManageDevicesButton");
    app.Tap("Submit");
    EXPECT_THAT(TakeMessage(app), HasSubstr("already used the manage devices method"));
  });
  // Two requests were made but one mail exists, so the refused one sent nothing.
  EXPECT_THAT(ReadOutbox(service.DataFolder()), ElementsAre(HasSubstr(kEmail)));

  for (const Files::Path& folder : {phone.Folder(), tablet.Folder(), service.DataFolder()}) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
      if (file.is_regular_file()) EXPECT_EQ(Files::Read(file)->find(kPassword), std::string::npos) << file;
    }
  }
}

TEST_F(ParentsArea, AfterAPasswordResetBothDevicesOfTheAccountShowWhatTheServiceHolds) {
  static constexpr const char* kNewPassword = "lemon-frosting";
  Clock::Set(Clock::UnixMilliseconds());
  TestPhone tablet;
  tablet.settings = cloud.Settings();
  // The names are set before the first launch because the mail about the devices is expected to
  // list them.
  DeviceFolder(phone.Folder()).SetProperties({.name = "Dana's phone"});
  DeviceFolder(tablet.Folder()).SetProperties({.name = "Kitchen tablet"});
  const auto listsBoth =
      AllOf(HasSubstr("Subject: Your devices"), HasSubstr("- Dana's phone ("), HasSubstr("- Kitchen tablet ("));

  phone.Launch([](Player& app) {
    Enter(app);
    app.Tap("SignUpButton");
    SubmitAccount(app, kEmail, kPassword);
    app.WaitForTouchable("LogoutButton");
  });
  // The visit ends once the mail is confirmed, and the link is then followed from outside the app,
  // as on another computer.
  tablet.Launch(AskForAReset);
  EXPECT_THAT(ChooseNewPassword(cloud.DataFolder(), kNewPassword), HasSubstr("Your password has been changed"));

  tablet.Launch([](Player& app) {
    SignIn(app, kNewPassword);
    EXPECT_EQ(ManageDevices(app), "Instructions have been sent!");
  });
  EXPECT_THAT(ReadOutbox(cloud.DataFolder()).back(), listsBoth);

  // The same account has just used the manage-devices mail, and an immediate second request is
  // answered with "already used the manage devices method". The clock therefore moves on by 60 *
  // 60 before the phone asks.
  Clock::Advance(60 * 60);
  phone.Launch([](Player& app) {
    Enter(app);
    // The phone was not given the new password, and yet it is still signed in after the reset made
    // on the tablet.
    app.WaitForTouchable("LogoutButton");
    EXPECT_FALSE(app.Find("SignInButton"));
    EXPECT_EQ(ManageDevices(app), "Instructions have been sent!");
  });
  EXPECT_THAT(ReadOutbox(cloud.DataFolder()).back(), listsBoth);
}

TEST_F(ParentsArea, AMailedResetLinkStillLeadsToTheEmbeddedServiceAfterARestart) {
  // Without settings the phone uses the embedded service, which keeps its outbox in "cloud" below
  // the phone's folder.
  phone.settings.clear();
  phone.Launch([](Player& app) {
    Enter(app);
    app.Tap("SignUpButton");
    SubmitAccount(app, kEmail, kPassword);
    app.WaitForTouchable("LogoutButton");
    AwaitAccount(app);
    app.Tap("LogoutButton");
    app.WaitForTouchable("SignInButton");
    AwaitAccount(app);
    // AskForAReset enters the area by ForParentsButton, so the visit must be back at Home before
    // it is called.
    app.Back();
    app.WaitForScene("Home");
    AskForAReset(app);
  });
  phone.Launch([&](Player& app) {
    // The link is followed during the visit because the embedded service answers only while the
    // app runs. The mail dates from the previous launch, so its address must hold across the
    // restart.
    EXPECT_THAT(ChooseNewPassword(phone.Folder() / "cloud", "lemon-frosting"), HasSubstr("has been changed"));
    SignIn(app, "lemon-frosting");
  });
}

TEST_F(ParentsArea, TheFormsCheckTheirFieldsAndReachTheOutboxOfTheEmbeddedService) {
  phone.settings.clear();
  DeviceFolder(phone.Folder()).Install({.packageId = "vev.avudodevo.dinodig", .providers = {}, .command = {"true"}});
  phone.Launch([](Player& app) {
    // The comma makes the tap happen first; the value returned is the text of the message, which
    // TakeMessage also closes so that the form can be used again.
    const auto submit = [&] { return app.Tap("Submit"), TakeMessage(app); };
    Enter(app);
    app.Tap("FeedbackEntry");
    // The fields are filled one at a time, so each submit shows which check comes next: the
    // message before the name here, and message, address, name and topic in the contact form.
    EXPECT_THAT(submit(), HasSubstr("empty feedback"));
    Fill(app, "MessageField", "More llamas,\nplease");
    EXPECT_EQ(submit(), "Please enter your name.");
    Fill(app, "Name", "דנה");
    EXPECT_EQ(submit(), "Feedback sent!");

    app.Tap("ContactEntry");
    app.WaitFor("Topic");
    // Spaces alone count as an empty message.
    Fill(app, "MessageField", "   ");
    EXPECT_THAT(submit(), HasSubstr("Your message is empty"));
    Fill(app, "MessageField", "What do you keep?");
    EXPECT_EQ(submit(), "Please enter a valid email address.");
    Fill(app, "Email", kEmail);
    EXPECT_EQ(submit(), "Please enter your name.");
    Fill(app, "Name", "Dana");
    EXPECT_EQ(app.TextOf("Topic/Caption"), "SELECT TOPIC");
    EXPECT_EQ(submit(), "Please choose a topic.");
    app.Tap("Topic");
    // This choice is what the subject "Privacy and my data" in the outbox is checked against.
    app.Tap("Option2");
    EXPECT_THAT(submit(), HasSubstr("We've received your message"));
    EXPECT_FALSE(app.Find("ContactUs"));
  });
  const std::vector<std::string> mails = ReadOutbox(phone.Folder() / "cloud");
  // Exactly two mails in the order of sending: none of the submits refused by a check left one
  // behind. The line break and the Hebrew name arrive unchanged.
  EXPECT_THAT(mails, ElementsAre(AllOf(HasSubstr("More llamas,\nplease"), HasSubstr("Name: דנה")),
                                 AllOf(HasSubstr("Subject: Contact: Privacy and my data"), HasSubstr(kEmail))));
  EXPECT_THAT(mails, testing::Each(HasSubstr("Installed games: [101,102]")));
}

TEST_F(ParentsArea, AFailedSignUpSaysWhyAndKeepsTheWindow) {
  const std::map<std::string, TestCloud::Response> replies = {
      {"taken@a.b", TestCloud::Refusal("Email already exists")},
      {"odd@a.b", TestCloud::Refusal("email already exists")},
      {"broken@a.b", {.status = 500}},
      {"garbled@a.b", {.body = "{\"data\":["}},
      {"slow@a.b", {.hangs = true}},
  };
  // Using at() makes an address without a scripted reply throw, so a form that should have been
  // stopped on the phone cannot pass unnoticed.
  cloud.Script("signup_link", [&](const auto& request) { return replies.at(request.fields.at("email")); });
  phone.Launch([](Player& app) {
    Enter(app);
    // The service that hangs is given up after 1 second without progress, which keeps the last
    // case short.
    Http::SetLimits({.stalledSeconds = 1});
    app.Tap("SignUpButton");
    // The first row is wrong in both fields and reports the password, so its length is checked
    // before the address. "Email already exists" is recognised by its exact spelling: with a small
    // first letter it becomes "Unknown Error", as do a broken body and a timeout.
    const std::array<std::string, 3> cases[] = {
        {"no address", "short", "Password is too short (Minimum length required:6)"},
        {"no address", kPassword, "Invalid Email"},
        {"taken@a.b", kPassword, "Email Already Exists"},
        {"odd@a.b", kPassword, "Unknown Error"},
        {"broken@a.b", kPassword, "Unknown Error"},
        {"garbled@a.b", kPassword, "Unknown Error"},
        {"slow@a.b", kPassword, "Unknown Error"},
    };
    // SignUpButton is not tapped again between the cases, so each failure must leave the window
    // open and usable.
    for (const auto& [email, password, message] : cases) {
      SubmitAccount(app, email, password);
      EXPECT_EQ(TakeMessage(app), message) << email;
    }
    EXPECT_FALSE(User::IsSignedUser());
  });
  // Seven cases give five requests, since the two with "no address" are refused before anything is
  // sent.
  EXPECT_EQ(cloud.Requests("signup_link").size(), replies.size());
}

TEST_F(ParentsArea, AResetSaysSuccessOnlyWhenTheMailWentOutOrTheAddressHasNoAccount) {
  phone.Launch([](Player& app) {
    Enter(app);
    app.Tap("SignUpButton");
    SubmitAccount(app, kEmail, kPassword);
    app.WaitForTouchable("LogoutButton");
  });
  // Two addresses get scripted failures; the others pass through to the real service, whose outbox
  // is blocked below.
  cloud.Script("send_reset_password_link", [&](const TestCloud::Request& request) {
    const std::string email = request.fields.at("email");
    if (email == "unreached@example.org") return TestCloud::Response{.status = 502};
    return email == "refused@example.org" ? TestCloud::Refusal("Invalid Email") : cloud.Real(request);
  });
  // A file where the outbox belongs, so that no mail can be written.
  const Files::Path outbox = cloud.DataFolder() / "outbox";
  Files::DeleteFolder(outbox);
  Files::Write(outbox, "");

  // A second device asks for the reset, because the phone is signed in and its area offers
  // LogoutButton in place of SignInButton.
  TestPhone tablet;
  tablet.settings = cloud.Settings();
  tablet.Launch([&](Player& app) {
    const auto ask = [&](const std::string& email) {
      Fill(app, "ForgotPassword/Email", email);
      app.Tap("ForgotPassword/Submit");
      return TakeMessage(app);
    };
    Enter(app);
    app.Tap("SignInButton");
    app.Tap("Forgot");
    // "Invalid Email" is shown for the app's own check of the address. The same words from the
    // service, in the last row, come out as "Unknown Error".
    const std::pair<std::string, std::string> failures[] = {
        {"not an address", "Invalid Email"},
        {kEmail, "Unknown Error"},
        {"unreached@example.org", "Unknown Error"},
        {"refused@example.org", "Unknown Error"},
    };
    for (const auto& [email, message] : failures) {
      EXPECT_EQ(ask(email), message) << email;
      EXPECT_TRUE(app.Find("ForgotPassword")) << email;
    }

    // With the file gone the service can make its outbox again, and the request that failed for
    // the same address now succeeds.
    Files::Delete(outbox);
    // An address without an account gets the same answer as one with an account. Success closes
    // the window, so the next round has to open it again through the sign-in window.
    for (const std::string email : {"nobody@example.org", kEmail}) {
      EXPECT_EQ(ask(email), "Please check your Email for instructions") << email;
      EXPECT_FALSE(app.Find("ForgotPassword")) << email;
      app.Tap("SignInButton");
      app.Tap("Forgot");
    }
  });
  // The one mail belongs to the address that has an account; the unknown one got none.
  EXPECT_THAT(ReadOutbox(cloud.DataFolder()), ElementsAre(HasSubstr("Reset your password")));
}

TEST_F(ParentsArea, APasteTooLongForTheFieldIsRefusedWholeAndAnyFormOfTheAddressSignsIn) {
  phone.Launch([](Player& app) {
    Enter(app);
    app.Tap("SignUpButton");
    app.Tap("Email");
    // Cut to the field's 254 characters, it would still have the shape of an address.
    AnswerCommand(app, "paste dana@example." + std::string(287, 'o'));
    // The paste is 13 + 287 = 300 characters long. The field stays empty instead of keeping the
    // first 254.
    EXPECT_EQ(app.Get("Email").GetComponent<InputField>()->Text(), "");
    AnswerCommand(app, "paste ΣΊΣΥΦΟΣ@example.gr");
    Fill(app, "Password", kPassword);
    app.Tap("Submit");
    app.WaitForTouchable("LogoutButton");
    // The keychain holds the folded address, in which the capital sigma at the end of the name has
    // become σ and not the final form ς.
    EXPECT_EQ(KeychainManager::GetString("email"), "σίσυφοσ@example.gr");
    AwaitAccount(app);

    app.Tap("LogoutButton");
    app.Tap("SignInButton");
    // This spelling ends the name in ς. It finds the account because both small sigmas and the
    // capital fold to the same letter.
    SubmitAccount(app, "σίσυφος@example.gr", kPassword);
    app.WaitForTouchable("LogoutButton");
  });
  const std::vector<TestCloud::Request> signUps = cloud.Requests("signup_link");
  ASSERT_EQ(signUps.size(), 1u);
  // The request carries the address as it was entered, capitals included.
  EXPECT_EQ(signUps[0].fields.at("email"), "ΣΊΣΥΦΟΣ@example.gr");
}

TEST_F(ParentsArea, TheSecondTapOfADoubleTapOnEmailMeLeavesTheSuccessMessageShowing) {
  phone.Launch([](Player& app) {
    Enter(app);
    app.Tap("SignInButton");
    Fill(app, "Email", kEmail);
    app.Tap("Forgot");
    // The point is taken before the first tap, because the window and its button may be gone by
    // the second.
    const Vec2 emailMe = CenterOf(app.WaitForTouchable("ForgotPassword/Submit"));
    app.TapAt(emailMe);
    // The reply comes sooner than a finger can tap twice, and puts the message's button where the finger is.
    const Node& ok = app.WaitFor("Message/Ok");
    const Color fadingIn = ok.GetComponent<Graphic>()->ShownColor();
    app.TapAt(emailMe);
    // Time passes so that a tap wrongly taken by the button would have closed the message by now.
    app.Step(1);
    EXPECT_EQ(app.TextOf("Message/Body"), "Please check your Email for instructions");
    // Proves that the second tap did land on the message's button; without this the test would
    // also pass with the button somewhere else.
    ASSERT_TRUE(Pointer::Reaches(emailMe, ok));
    // Its button took no tap, and did not look as if it would take none either.
    EXPECT_EQ(ok.GetComponent<Graphic>()->ShownColor(), fadingIn);
    app.Tap("Message/Ok");
    EXPECT_FALSE(app.Find("Message"));
    app.TakeErrors();  // The address has no account, which the window does not tell.
  });
}

TEST_F(ParentsArea, TheBackKeyGetsPastAServiceThatHangs) {
  cloud.Script("login", {.hangs = true});
  phone.Launch([](Player& app) {
    Enter(app);
    // The stall limit of 6 seconds is longer than the wait of 2.9 below, so the login is still
    // hanging while the sign-up window is tried.
    Http::SetLimits({.stalledSeconds = 6});
    app.Tap("SignInButton");
    SubmitAccount(app, kEmail, kPassword);
    app.WaitFor("ClickBlocker");
    // Back must work through the blocker, and takes away both it and the window that was waiting.
    app.Back();
    EXPECT_FALSE(app.Find("ClickBlocker") || app.Find("SignIn"));

    app.Tap("SignUpButton");
    app.Step(2.9);
    EXPECT_TRUE(app.Find("ClickBlocker"));
    EXPECT_EQ(TakeMessage(app), "Server is busy. Please try again in a few seconds.");

    app.Tap("SignUpButton");
    // Back is pressed while the blocker waits again. Nothing may turn up later on the home screen,
    // neither the window nor the message about the busy server.
    app.Back();
    app.WaitForTouchable("PlayButton");
    app.Settle();
    EXPECT_FALSE(app.Find("ClickBlocker") || app.Find("Message") || app.Find("SignUp"));
    app.TakeErrors();
  });
}

TEST_F(ParentsArea, ConnectingDevicesAsksAGrownUpOnlyOutsideAndEndsWithTheVideo) {
  phone.Launch([](Player& app) {
    // Draws the page dots as text, a star for the active one: "*.." is the first of three pages.
    const auto dots = [&] {
      std::string shown;
      for (const auto& dot : app.Get("Dots").GetComponentsInChildren<Image>()) {
        shown += dot->GetSprite() == Sprite::Load("ZumiCore/Account/dot_active") ? '*' : '.';
      }
      return shown;
    };
    // The button is placed on the home screen from its prefab, so that the window opens outside
    // the area, where no gate has been passed yet.
    Instantiate("ZumiCore/Prefabs/ConnectDevicesButton", app.WaitFor("HomeButtonsCanvas"));
    app.Tap("ConnectDevicesButton");
    app.Tap("Submit");
    EXPECT_EQ(dots(), "*..");
    AnswerDateGate(app);
    app.Tap("SignUpPage/Privacy");
    EXPECT_THAT(app.TakeOpened(), ElementsAre(AppSettings::Current().deployment.privacyPage));
    // Opening the privacy page leaves the window on its second page.
    EXPECT_EQ(dots(), ".*.");
    SubmitAccount(app, kEmail, kPassword);
    app.Tap("VideoMuteButton");
    EXPECT_EQ(dots(), "..*");
    EXPECT_TRUE(app.Get<VideoPlayer>().IsPlaying() && app.Get<VideoPlayer>().IsMuted());
    app.Tap("Submit");

    Enter(app);
    // Inside the area the gate is already passed and the account signed in, so one Submit leads to
    // the video, the last of two pages.
    app.Tap("ConnectEntry");
    app.Tap("Submit");
    app.WaitForTouchable("VideoMuteButton");
    EXPECT_EQ(dots(), ".*");
    EXPECT_TRUE(app.Get<VideoPlayer>().IsMuted()) << "the choice lasts for the run";
  });
}

TEST_F(ParentsArea, RatingNeedsNoSecondGate) {
  phone.Launch([](Player& app) {
    Enter(app);
    ScrollToTheEnd(app);
    app.Tap("RateEntry");
    // No digits are tapped after the entry, so a second date gate would have to be the window
    // found here; the first one was answered in Enter.
    app.WaitUntil([] { return !Scenes::FindComponents<Window>().empty(); }, "the rate-us window");
  });
}

TEST_F(ParentsArea, EverythingIsWithinReachOnEveryScreen) {
  for (const Vec2i screen : kSixScreens) {
    SCOPED_TRACE(testing::PrintToString(screen));
    phone.options.screen = screen;
    phone.Launch([](Player& app) {
      Enter(app);
      // The vertical distance between two blocks of the page. It stays the same within 2 units
      // when both scroll together, and would change if one stuck to the screen.
      const auto gap = [&] { return app.Get("About").WorldPosition().y - app.Get("MyAccount").WorldPosition().y; };
      const float gapAtTheTop = gap();
      app.WaitForTouchable("ConnectEntry");
      ScrollToTheEnd(app);
      app.WaitForTouchable("TermsEntry");
      EXPECT_NEAR(gap(), gapAtTheTop, 2) << "the about block keeps its place on the page";

      app.Tap("ContactEntry");
      for (const char* part : {"ContactUs/Close", "ContactUs/Submit"}) {
        // Both corners are checked because a part can be touchable while one of its edges lies off
        // the screen.
        const Rect bounds = app.WaitForTouchable(part).WorldBounds();
        EXPECT_TRUE(Screen::Bounds().Contains(bounds.Min()) && Screen::Bounds().Contains(bounds.Max())) << part;
      }
      app.Tap("ContactUs/Close");
      app.Tap("Header/Back");
      app.WaitForScene("Home");
    });
  }
}

}  // namespace
}  // namespace zumi
