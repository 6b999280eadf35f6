/*
 * Drives the cloud service through signed requests and its web pages, and checks the answers, the
 * mails in the outbox, the log and the files in the data folder. Requests go out as a device or as
 * a user, and the outcome text tells which check refused them. A phone that logs in must adopt the
 * reply before its next requests run as that account. Tests of expiry and lockout set the clock
 * and then move it on, so no test waits. The later tests start further services on a folder, to
 * show what survives a restart, a damaged database or a folder that cannot be written.
 */
#include <regex>

#include "platform/core/clock.h"
#include "service/database.h"
#include "service/service_test.h"

namespace zumi {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The defaults make a valid pair, so a call names just what it changes: Account("short") keeps the
// address and varies the password alone. Sign-up, login and the request for a reset link all take
// these fields.
Json Account(const std::string& password = "sprinkles", const std::string& email = "dana@example.org") {
  return {{"email", email}, {"password", password}};
}

TEST_F(ServiceTest, ChecksTheSignatureTheDeviceAndTheUser) {
  const Phone phone = NewPhone(), other = NewPhone();
  const Json tokens = {{"device_token", phone.deviceToken}, {"user_token", phone.userToken}};

  // The same two tokens go into this request and the next four, so a change of outcome can come
  // from the operation or the passphrase alone.
  EXPECT_EQ(Outcome(Send("get_game_data", tokens, phone.passphrase)), "ok");
  EXPECT_EQ(Outcome(Send("register_device", tokens, TestCloud::kDevicePassphrase)), "Invalid signature");
  EXPECT_EQ(Outcome(Send("signup_anon", tokens, TestCloud::kPublicPassphrase)), "Invalid signature");
  EXPECT_EQ(Outcome(Send("get_game_data", tokens, TestCloud::kDevicePassphrase)), "Invalid signature");
  EXPECT_EQ(Outcome(Send("get_game_data", tokens, other.passphrase)), "Invalid signature");
  // The quotes would alter a query pasted together from text. Here they are to count as a token
  // that no device has.
  EXPECT_EQ(Outcome(AsDevice({"' OR ''='"}, "signup_anon")), "Device not found");
  // Both tokens exist but come from different phones. The pair is refused as an unknown device,
  // not as a bad signature.
  EXPECT_EQ(Outcome(AsUser({other.deviceToken, phone.userToken, phone.passphrase}, "get_game_data")),
            "Device not found");
  EXPECT_EQ(Outcome(AsUser({phone.deviceToken, "", ""}, "get_game_data")), "User not found");
  // The signature is the right one for this operation, so it is the payload that fails: an array
  // has no named fields.
  EXPECT_EQ(Outcome(Send("register_device", Json::array(), TestCloud::kPublicPassphrase)), "Invalid token");
  EXPECT_EQ(Outcome(AsUser(phone, "drop_tables")), "Unknown operation");
}

TEST_F(ServiceTest, CountsEachInstallOnce) {
  const Phone phone = NewPhone();
  EXPECT_EQ(Outcome(AsDevice(phone, "register_install", {{"game_id", 7}})), "ok");
  // A repeat is reported by an outcome of its own, so the caller can tell it from a first install.
  EXPECT_EQ(Outcome(AsDevice(phone, "register_install", {{"game_id", 7}})), "Duplicate install");
}

TEST_F(ServiceTest, AnAccountCarriesItsSaveDataToAnotherDeviceUntilThatLogsOut) {
  Phone first = NewPhone(), second = NewPhone();
  // Long enough to show that a big save comes back whole, not cut short.
  const std::string save(30000, 'A');
  EXPECT_EQ(Outcome(AsUser(first, "set_game_data", {{"game_data", save}})), "ok");
  // Five characters, one fewer than the least that is accepted.
  EXPECT_EQ(Outcome(AsUser(first, "signup_link", Account("short"))), "Invalid Password");
  // The domain has no dot.
  EXPECT_EQ(Outcome(AsUser(first, "signup_link", Account("sprinkles", "dana@example"))), "Invalid Email");
  EXPECT_EQ(Outcome(AsUser(first, "signup_link", Account())), "ok");
  // The address is free, but this user already has an account, and a second link would give it
  // two.
  EXPECT_EQ(Outcome(AsUser(first, "signup_link", Account("sprinkles", "eve@example.org"))), "Already signed up");
  // Trimmed and lowered, this is the address that the first phone has just taken. The different
  // password makes no difference.
  EXPECT_EQ(Outcome(AsUser(second, "signup_link", Account("another", " Dana@Example.org"))), "Email already exists");
  // The refused sign-up must not have given the second phone the save of the account whose address
  // it tried.
  EXPECT_EQ(AsUser(second, "get_game_data").at("game_data"), "NO_DATA");

  Adopt(second, AsDevice(second, "login", Account()));
  EXPECT_EQ(AsUser(second, "get_game_data").at("game_data"), save);
  // The save was stored without naming a version, so asking for version 2 finds nothing, although
  // the account has data.
  EXPECT_EQ(AsUser(second, "get_game_data", {{"game_data_version", 2}}).at("game_data"), "NO_DATA");

  // The reply is not adopted, so the second phone goes on sending its old user token. That token
  // must stop working on this device while the first phone stays signed in.
  AsDevice(second, "signup_anon");
  EXPECT_EQ(Outcome(AsUser(second, "get_game_data")), "User not found");
  EXPECT_EQ(Outcome(AsUser(first, "get_game_data")), "ok");

  // Searches the raw bytes of the database file, so a secret kept in clear text in any table would
  // be found.
  const std::string stored = *Files::Read(folder / "cloud.sqlite");
  for (const std::string& secret : {std::string("sprinkles"), first.userToken, first.deviceToken}) {
    EXPECT_EQ(stored.find(secret), stored.npos);
  }
}

TEST_F(ServiceTest, RefusesLoginsForAWhileAfterFiveFailures) {
  // A fixed clock lets the test cross the end of the lockout exactly.
  Clock::Set(1'800'000'000'000);
  const Phone phone = NewPhone();
  AsUser(phone, "signup_link", Account());
  // An unknown address gets the same words as a wrong password, so the answer does not tell which
  // addresses have accounts. This failure does not count against Dana's address either: five more
  // follow before logins are refused.
  EXPECT_EQ(Outcome(AsDevice(phone, "login", Account("sprinkles", "nobody@example.org"))), "Invalid email or password");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Outcome(AsDevice(phone, "login", Account("wrong"))), "Invalid email or password");

  // The right password from a new phone is refused too, so the failures are counted for the
  // account and not for the device that made them.
  EXPECT_EQ(Outcome(AsDevice(NewPhone(), "login", Account())), "Too many login attempts");
  // After 900 seconds the same login works, with no other step to lift the block.
  Clock::Advance(15 * 60);
  EXPECT_EQ(Outcome(AsDevice(phone, "login", Account())), "ok");
}

TEST_F(ServiceTest, AResetLinkChangesThePasswordOnceAndKeepsSignedDevicesOnTheAccount) {
  Clock::Set(1'800'000'000'000);
  Phone phone = NewPhone();
  const Phone lost = NewPhone("Lost phone");
  AsUser(lost, "signup_link", Account());
  AsUser(lost, "set_game_data", {{"game_data", "c2F2ZQ=="}});
  // Asks for a link from a phone that is not signed in to the account, then takes it from the
  // newest mail. Group 1 is what follows the service's own URL up to the next white space, such as
  // "/reset-password?token=abc", because the client wants a path.
  const auto newLink = [&] {
    EXPECT_EQ(Outcome(AsUser(phone, "send_reset_password_link", Account())), "ok");
    const std::string mail = ReadOutbox(folder.Path()).back();
    std::smatch link;
    std::regex_search(mail, link, std::regex(service.Url() + R"((/\S+))"));
    return link.str(1);
  };
  const auto choose = [&](const std::string& link, const std::string& password) {
    return http.Post(link, httplib::Params{{"password", password}})->body;
  };

  const std::string stale = newLink();
  // Exactly one hour is already too old. The password tried is long enough, so age is the sole
  // reason for the refusal.
  Clock::Advance(60 * 60);
  EXPECT_THAT(choose(stale, "too late"), HasSubstr("expired"));

  const std::string link = newLink();
  // Opening the page or sending too short a password must not use the link up, or the change below
  // would fail.
  EXPECT_THAT(http.Get(link)->body, HasSubstr("<form"));
  EXPECT_THAT(choose(link, "tiny"), HasSubstr("<form"));
  EXPECT_THAT(choose(link, "frosting"), HasSubstr("changed"));
  // A second submit gets the page of a finished change, but its password is not saved: the login
  // below works with "frosting".
  EXPECT_THAT(choose(link, "once more"), HasSubstr("Your password has been changed"));
  EXPECT_EQ(Outcome(AsDevice(phone, "login", Account())), "Invalid email or password");
  // The reset does not sign out a device that was already on the account; its old tokens still
  // reach the save.
  EXPECT_EQ(AsUser(lost, "get_game_data").at("game_data"), "c2F2ZQ==");
  Adopt(phone, AsDevice(phone, "login", Account("frosting")));
  EXPECT_EQ(AsUser(phone, "get_game_data").at("game_data"), "c2F2ZQ==");
  EXPECT_EQ(Outcome(AsUser(lost, "send_manage_devices_email")), "ok");
  EXPECT_THAT(ReadOutbox(folder.Path()).back(), AllOf(HasSubstr("- Phone ("), HasSubstr("- Lost phone (")));
}

TEST_F(ServiceTest, TheResetPageSaysWhyALinkNoLongerWorks) {
  Clock::Set(1'800'000'000'000);
  const Phone phone = NewPhone();
  AsUser(phone, "signup_link", Account());
  const auto newLink = [&] {
    EXPECT_EQ(Outcome(AsUser(phone, "send_reset_password_link", Account())), "ok");
    std::smatch link;
    const std::string mail = ReadOutbox(folder.Path()).back();
    std::regex_search(mail, link, std::regex(service.Url() + R"((/\S+))"));
    return link.str(1);
  };
  // The order matters: the second request replaces the first link, and the second link is then
  // used. The third is asked for afterwards, so nothing newer replaces it and it can fail by age
  // alone.
  const std::string replaced = newLink(), used = newLink();
  EXPECT_THAT(http.Post(used, httplib::Params{{"password", "frosting"}})->body, HasSubstr("has been changed"));
  const std::string expired = newLink();
  // By now the used and the replaced link are an hour old as well, yet their pages must still give
  // the more telling reason and not the expiry.
  Clock::Advance(60 * 60);

  const struct {
    std::string link;
    bool isPost;
    std::string title, says;
  } visits[] = {
      // A reload after the change, or a second submit from another tab with a password that is not the one saved.
      {used, false, "Your password has been changed", "a password typed here now is not saved"},
      {used, true, "Your password has been changed", "a password typed here now is not saved"},
      {replaced, false, "A newer link has been sent", "the latest mail"},
      {replaced, true, "A newer link has been sent", "the latest mail"},
      {expired, true, "This link has expired", "ask for a new one"},
      {"/reset-password?token=" + std::string(64, 'a'), false, "This link is not valid", "the whole link"},
      {"/reset-password", true, "This link is not valid", "the whole link"},
  };
  // A dead link never offers the form again, whether it is opened or submitted, so nobody types a
  // password that would be lost.
  for (const auto& [link, isPost, title, says] : visits) {
    const httplib::Result page = isPost ? http.Post(link, httplib::Params{{"password", "once more"}}) : http.Get(link);
    ASSERT_TRUE(page) << link;
    EXPECT_THAT(page->body, AllOf(HasSubstr("<h1>" + title + "</h1>"), HasSubstr(says), Not(HasSubstr("<form"))))
        << link;
  }
  // The submits above all sent "once more". That the earlier password still works shows that none
  // of them was saved.
  EXPECT_EQ(Outcome(AsDevice(phone, "login", Account("frosting"))), "ok");
}

TEST_F(ServiceTest, TheResetPageRefusesWhatTheAppCannotTakeAndSaysWhyWhileTheLinkStaysUsable) {
  Phone phone = NewPhone();
  AsUser(phone, "signup_link", Account());
  EXPECT_EQ(Outcome(AsUser(phone, "send_reset_password_link", Account())), "ok");
  std::smatch link;
  // The match holds iterators into this string, so the string must live as long as link.str(1) is
  // called below.
  const std::string mail = ReadOutbox(folder.Path()).back();
  ASSERT_TRUE(std::regex_search(mail, link, std::regex(service.Url() + R"((/\S+))")));

  // 257 is one character over the limit. The longer ones must get the same helpful page, until 17
  // MiB, where the request as a whole is too large and is answered with 413.
  const struct {
    std::string password;
    int status;
    std::string why;
  } refusals[] = {
      {"tiny", 400, "It needs at least 6 characters."},
      {std::string(257, 'a'), 400, "The app takes at most 256 characters."},
      {std::string(1000, 'a'), 400, "The app takes at most 256 characters."},
      {std::string(10'000, 'a'), 400, "The app takes at most 256 characters."},
      {std::string(17 << 20, 'a'), 413, "more than this service takes"},
  };
  // Failures print the length and not the password, which can be 17 MiB long.
  for (const auto& [password, status, why] : refusals) {
    const httplib::Result reply = http.Post(link.str(1), httplib::Params{{"password", password}});
    ASSERT_TRUE(reply) << password.size();
    EXPECT_EQ(reply->status, status) << password.size();
    EXPECT_THAT(reply->body, HasSubstr(why)) << password.size();
  }
  // As many characters as the app's field holds, each of two bytes.
  std::string longest;
  // This makes 256 characters in 512 bytes, so a limit that counted bytes would refuse it. The
  // link has by then survived five refusals.
  for (int i = 0; i < 256; ++i) longest += "ü";
  EXPECT_THAT(http.Post(link.str(1), httplib::Params{{"password", longest}})->body, HasSubstr("changed"));
  EXPECT_EQ(Outcome(AsDevice(phone, "login", Account(longest))), "ok");
}

TEST_F(ServiceTest, AnAddressIsTheSameInAnyCaseOfItsLettersAndAnySpellingOfThem) {
  // As signed up, as typed later, and as mailed to: as signed up, for what folds alike may be another mailbox.
  const struct {
    // The mailed form is trimmed and composed but keeps its case: " ZOE" with a combining
    // diaeresis becomes "ZOË". For comparison the letters are folded as well, which makes "straße"
    // equal to "STRASSE".
    std::string signedUp, typed, mailed;
  } addresses[] = {
      {"MÄMA@EXÄMPLE.DE", "mäma@exämple.de", "MÄMA@EXÄMPLE.DE"},
      {"ОЛЯ@ПРИМЕР.РФ", "оля@пример.рф", "ОЛЯ@ПРИМЕР.РФ"},
      {"ΣΟΦΙΑ@example.gr", "σοφια@example.gr", "ΣΟΦΙΑ@example.gr"},
      // A word's last sigma has a letter of its own in lower case, which folds to the sigma that the capital is.
      {"σίσυφος@example.gr", "ΣΊΣΥΦΟΣ@example.gr", "σίσυφος@example.gr"},
      {"rene\u0301e@example.fr", "ren\u00e9e@example.fr", "ren\u00e9e@example.fr"},
      {" ZOE\u0308@EXAMPLE.ORG", "zo\u00eb@example.org", "ZO\u00cb@EXAMPLE.ORG"},
      {"müller@straße.de", "MÜLLER@STRASSE.DE", "müller@straße.de"},
  };
  for (const auto& [signedUp, typed, mailed] : addresses) {
    Phone phone = NewPhone();
    EXPECT_EQ(Outcome(AsUser(phone, "signup_link", Account("sprinkles", signedUp))), "ok") << typed;
    // The refusal shows that both spellings lead to one account. The requests below then reach
    // that account by the typed form, from a new phone and from its own.
    EXPECT_EQ(Outcome(AsUser(NewPhone(), "signup_link", Account("sprinkles", typed))), "Email already exists");
    EXPECT_EQ(Outcome(AsUser(NewPhone(), "send_reset_password_link", Account("", typed))), "ok") << typed;
    EXPECT_THAT(ReadOutbox(folder.Path()).back(), HasSubstr("To: " + mailed + "\n"));
    EXPECT_EQ(Outcome(AsDevice(phone, "login", Account("sprinkles", typed))), "ok") << typed;
  }
}

TEST_F(ServiceTest, AddressesStoredInTheirOldFormsKeepWorking) {
  // Each account signs up with a placeholder, which is then replaced by the form in which an older service stored what
  // its owner typed: with only ASCII letters lowered (PÄPA@... and MÄMA@...), or lowered but not normalised.
  const struct {
    // The password tells accounts apart that now share a typed address: "mÄma" folds to "mäma",
    // which another account already holds, so the typed address opens that one and not this.
    std::string password, oldForm, typedNow;
    bool signsIn;
  } accounts[] = {
      {"papa's", "pÄpa@exÄmple.de", "PÄPA@EXÄMPLE.DE", true},
      {"other's", "mäma@exämple.de", "MÄMA@EXÄMPLE.DE", true},
      {"mama's", "mÄma@exÄmple.de", "MÄMA@EXÄMPLE.DE", false},  // The account that has the address keeps it.
      {"renée's", "rene\u0301e@example.fr", "REN\u00c9E@EXAMPLE.FR", true},
      {"older's", "ma\u0308ße@example.de", "MÄSSE@EXAMPLE.DE", true},  // Of two that fold alike, the older takes it.
      {"newer's", "mäße@example.de", "MÄSSE@EXAMPLE.DE", false},
  };
  std::vector<Phone> phones;
  for (const auto& account : accounts) {
    phones.push_back(NewPhone());
    const std::string placeholder = "account" + std::to_string(phones.size()) + "@example.org";
    ASSERT_EQ(Outcome(AsUser(phones.back(), "signup_link", Account(account.password, placeholder))), "ok");
    // Written straight into the table, because signing up would store the address in its present
    // form.
    service::Database(folder / "cloud.sqlite")
        .Run("UPDATE users SET email = ? WHERE email = ?", {account.oldForm, placeholder});
  }
  // Nor did it keep the address as given beside it.
  service::Database(folder / "cloud.sqlite").Run("ALTER TABLE users DROP COLUMN address");

  testing::internal::CaptureStderr();
  // A second service on the same folder has to bring the old rows up to date when it opens the
  // data, so it is started after the edits and with the log captured.
  CloudService again({folder.Path(), TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase});
  again.OpenData();
  const std::string log = testing::internal::GetCapturedStderr();
  // Mails go on to the form in which an account's address was kept, rather than to the one that it folds to now.
  const Json reset = {
      {"device_token", phones[4].deviceToken}, {"user_token", phones[4].userToken}, {"email", accounts[4].typedNow}};
  // Calls the service without HTTP, so the token is signed here. This operation takes the phone's
  // own passphrase, while the logins below take the one shared by devices.
  ASSERT_EQ(Outcome(ParseJson(again.Answer("send_reset_password_link",
                                           WebToken::Sign(JsonText(reset), phones[4].passphrase)))["data"]),
            "ok");
  EXPECT_THAT(ReadOutbox(folder.Path()).back(), HasSubstr("To: " + accounts[4].oldForm + "\n"));
  for (std::size_t i = 0; i < phones.size(); ++i) {
    const Json fields = {
        {"device_token", phones[i].deviceToken}, {"email", accounts[i].typedNow}, {"password", accounts[i].password}};
    const std::string outcome = Outcome(
        ParseJson(again.Answer("login", WebToken::Sign(JsonText(fields), TestCloud::kDevicePassphrase)))["data"]);
    EXPECT_EQ(outcome, accounts[i].signsIn ? "ok" : "Invalid email or password") << accounts[i].password;
  }
  // One line for each account that could not have its folded address: "mama's" and "newer's".
  EXPECT_EQ(std::ranges::count(log, '\n'), 2) << log;
  EXPECT_THAT(log, HasSubstr("keeps its address as it was"));
}

TEST_F(ServiceTest, MailsGoToTheOutboxWithHeadersOfItsOwn) {
  const Phone phone = NewPhone("Kitchen tablet");
  EXPECT_EQ(Outcome(AsUser(phone, "send_manage_devices_email")), "User is not signed up");
  // Both to the address as it was typed: folded, it would be another domain.
  AsUser(phone, "signup_link", Account("sprinkles", "Dana@Straße.example"));
  EXPECT_EQ(Outcome(AsUser(phone, "send_manage_devices_email")), "ok");
  // Asked again at once, it is refused and sends nothing, which is why the outbox below holds just
  // two mails.
  EXPECT_EQ(Outcome(AsUser(phone, "send_manage_devices_email")), "TOO_MANY_FREQUENT_UPDATES");
  // The line break in the topic would start a Bcc header of the sender's choosing if it were
  // copied into the mail as it is.
  AsUser(phone, "send_contactus_email",
         {{"contactus_email", " A@ß.c"}, {"contactus_topic", "Hi\nBcc: x@y.z"}, {"contactus_message", "Help"}});

  EXPECT_THAT(ReadOutbox(folder.Path()),
              ElementsAre(AllOf(HasSubstr("To: Dana@Straße.example\n"), HasSubstr("Kitchen tablet")),
                          AllOf(HasSubstr("Reply-To: A@ß.c\n"), HasSubstr("\n\nHelp"), Not(HasSubstr("\nBcc")))));
}

TEST_F(ServiceTest, AServiceKeepsThePortOfItsDataFolderWhileThatIsFree) {
  ScratchFolder data;
  CloudService::Options options{data.Path(), TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase};
  options.keepsPort = true;
  // The temporary service ends with this statement, which frees its port for the next one.
  const int first = CloudService(options).Port();
  auto again = std::make_unique<CloudService>(options);
  EXPECT_EQ(again->Port(), first);

  int other = 0;
  {
    // The first port is still held by the other service, so this one has to take a new port, and
    // that becomes the one kept.
    const CloudService beside(options);
    other = beside.Port();
    EXPECT_NE(other, first);
  }
  // Now both ports are free, so the choice below rests on what the folder remembers and not on
  // what is taken.
  again.reset();
  EXPECT_EQ(CloudService(options).Port(), other) << "the last port taken is the one kept";

  options.port = first;
  EXPECT_EQ(CloudService(options).Port(), first) << "a port asked for is not kept";
  // Zero asks for no port in particular, so the kept one counts again.
  options.port = 0;
  EXPECT_EQ(CloudService(options).Port(), other);
}

TEST_F(ServiceTest, SetsADamagedDatabaseAsideAndBeginsAnew) {
  AsUser(NewPhone(), "signup_link", Account());
  EXPECT_FALSE(service.HasBegunAnew());
  std::string torn = *Files::Read(folder / "cloud.sqlite");
  ASSERT_GT(torn.size(), 3 * 4096);
  // The first 4096 bytes stay, and with them the header that marks the file as a database. The
  // damage shows only when later pages are read, unlike in the case of plain text.
  std::fill(torn.begin() + 4096, torn.end(), '\x5a');
  const std::pair<const char*, std::string> damages[] = {
      {"no database", "These are not the pages of a database.\n"},
      {"torn pages", torn},
  };
  for (const auto& [name, bytes] : damages) {
    ScratchFolder data;
    Files::Write(data / "cloud.sqlite", bytes);
    testing::internal::CaptureStderr();
    CloudService damaged({data.Path(), TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase});
    EXPECT_TRUE(damaged.HasBegunAnew()) << name;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("error: Cloud service: its data could not be read")) << name;
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << "one line: " << log;
    // The new database must be usable at once, without a restart.
    const std::string registered =
        damaged.Answer("register_device", WebToken::Sign("{}", TestCloud::kPublicPassphrase));
    EXPECT_THAT(registered, HasSubstr("device_token")) << name;

    const std::vector<std::string> files = *Files::List(data.Path());
    ASSERT_THAT(files, ElementsAre("cloud.sqlite", testing::StartsWith("cloud.sqlite.unreadable-"))) << name;
    // The damaged file is moved aside byte for byte, so whatever can still be recovered from it is
    // not lost.
    EXPECT_EQ(*Files::Read(data / files[1]), bytes) << name;
  }
}

TEST_F(ServiceTest, ADamagedDatabaseThatCannotBeMovedLeavesTheServiceUnavailableUntilItCanBe) {
  const httplib::Params form = {{"jwt", WebToken::Sign("{}", TestCloud::kPublicPassphrase)}};
  for (const bool isImmutable : {false, true}) {
    ScratchFolder data;
    Files::Write(data / "cloud.sqlite", "These are not the pages of a database.\n");
    // Declared after the folder, both guards end before it does. They are optional so that one can
    // be left out in the first round and the other lifted halfway.
    std::optional<ForeignFile> immutable;
    if (isImmutable) immutable.emplace(data / "cloud.sqlite");
    std::optional<ReadOnlyFolder> readOnly(data.Path());
    testing::internal::CaptureStderr();
    CloudService damaged({data.Path(), TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase});
    EXPECT_NO_THROW(damaged.OpenData()) << "the service stays up";
    httplib::Client client(damaged.Url());
    // Each request is refused with 503, but the log must hold one line after all three, or a busy
    // client would flood it.
    for (int request = 0; request < 3; ++request) {
      EXPECT_EQ(client.Post("/api.php?op=register_device", form)->status, 503) << isImmutable;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("error: Cloud service: its data could not be read (file is not a database), and "
                               "cannot be set aside: Permission denied"));
    EXPECT_THAT(log, Not(HasSubstr("set aside as")));
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << "one line: " << log;
    EXPECT_THAT(*Files::List(data.Path()), ElementsAre("cloud.sqlite"));

    // Only the folder becomes writable again; in the second round the guard on the file stays. The
    // next request must then move the file and begin anew in the same running service.
    readOnly.reset();
    EXPECT_THAT(client.Post("/api.php?op=register_device", form)->body, HasSubstr("device_token")) << isImmutable;
    EXPECT_TRUE(damaged.HasBegunAnew());
  }

  // Nor does a data folder that cannot be made stop it.
  ScratchFolder parent;
  std::optional<ReadOnlyFolder> readOnly(parent.Path());
  testing::internal::CaptureStderr();
  // The folder does not exist and its parent refuses to hold it, so there is no database to set
  // aside and the message is another one.
  CloudService homeless({parent / "cloud", TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase});
  EXPECT_NO_THROW(homeless.OpenData());
  httplib::Client client(homeless.Url());
  for (int request = 0; request < 3; ++request) {
    EXPECT_EQ(client.Post("/api.php?op=register_device", form)->status, 503);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr("error: Cloud service: its data cannot be opened: "));
  EXPECT_EQ(std::ranges::count(log, '\n'), 1) << "one line: " << log;
  readOnly.reset();
  EXPECT_THAT(client.Post("/api.php?op=register_device", form)->body, HasSubstr("device_token"));
}

TEST_F(ServiceTest, ASecondServiceSharesTheDataButNotThePort) {
  CloudService::Options options{folder.Path(), TestCloud::kPublicPassphrase, TestCloud::kDevicePassphrase};
  const Phone phone = NewPhone();
  const std::string jwt = WebToken::Sign(JsonText({{"device_token", phone.deviceToken}}), TestCloud::kDevicePassphrase);
  // The device was registered by the fixture's service, which is still running. That this one
  // knows it shows that both work on the same stored data.
  EXPECT_THAT(CloudService(options).Answer("signup_anon", jwt), HasSubstr("user_token"));

  options.port = service.Port();
  // A port asked for by number is not swapped for a free one: the constructor throws. The braces
  // are needed, since CloudService(options) as a statement would declare a variable named options.
  EXPECT_THROW(CloudService{options}, std::runtime_error);
}

}  // namespace
}  // namespace zumi
