// What parents write to the maker, and what they ask to be sent.

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/core/email_address.h"
#include "platform/core/text.h"
#include "service/credentials.h"
#include "service/operation.h"

namespace zumi::service {
namespace {

constexpr const char* kSupportAddress = "support@cloud.localhost";
constexpr std::int64_t kSecondsBetweenDeviceMails = 10 * 60;

constexpr std::string_view kDevicesMail = R"(Hello,

These devices are signed in to your Zumi account:

{}
To add a device, open the parents' area on it and choose Sign In.
To take one off the account, open the parents' area on it and choose Log Out.)";

/// As the accounts' addresses are: a subscriber whose address now folds to another's is one subscriber.
void FoldSubscribers(Database& database) {
  // The pattern picks addresses with at least one character outside the range from space to tilde;
  // plain ASCII ones are not touched.
  for (const Database::Row& subscriber : database.All("SELECT email FROM subscribers WHERE email GLOB '*[^ -~]*'")) {
    const std::string email = EmailAddress::Normal(subscriber.Text(0));
    if (email.empty() || email == subscriber.Text(0)) continue;
    // Inserting and then deleting copes with an address that is already there, where an UPDATE of
    // the primary key would fail. If two old spellings fold to one address, the second insert is
    // ignored and its old row still goes.
    database.Run("INSERT OR IGNORE INTO subscribers VALUES (?)", {email});
    database.Run("DELETE FROM subscribers WHERE email = ?", {subscriber.Text(0)});
  }
}

const Tables kTables(R"(
  CREATE TABLE IF NOT EXISTS device_mails (user_id INTEGER PRIMARY KEY REFERENCES users, sent INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS subscribers (email TEXT PRIMARY KEY);
)",
                     FoldSubscribers);

Json Deliver(const Call& call, const Mail& mail) {
  return call.store.Send(mail) ? Success() : Failure("Failed to send email");
}

/// The fields of both forms differ only in the `prefix` of their names.
Json ForwardToSupport(const Call& call, const std::string& prefix, const std::string& subject) {
  // With the prefix "feedback_", the name "message" reads "feedback_message". The joined string is
  // a temporary, but it lives until Text has returned.
  const auto field = [&](const char* name) { return call.Text((prefix + name).c_str()); };
  // Trimmed only for this test, so that a message of mere blanks is refused; the mail carries the
  // text as it was typed.
  if (Text::Trim(field("message")).empty()) return Failure("Empty message");
  const std::string body =
      fmt::format("{}\n\n-- \nName: {}\nEmail: {}\nGame: {}, version {} ({})\nInstalled games: {}", field("message"),
                  field("name"), field("email"), call.Integer("game_id"), call.Text("version"), call.Text("platform"),
                  JsonText(call.fields.value("installed_games", Json::array())));
  // An address that does not normalise is left out as the reply address but still appears in the
  // body, so feedback without a usable address is sent all the same.
  const std::string replyTo =
      EmailAddress::Normal(field("email")).empty() ? "" : EmailAddress::Composed(field("email"));
  return Deliver(call, {kSupportAddress, replyTo, subject, body});
}

Json SendFeedbackEmail(const Call& call) { return ForwardToSupport(call, "feedback_", "Feedback"); }

Json SendContactUsEmail(const Call& call) {
  // Unlike feedback, this form insists on a valid address, and checks it before the message.
  if (EmailAddress::Normal(call.Text("contactus_email")).empty()) return Failure("Invalid Email");
  return ForwardToSupport(call, "contactus_", "Contact: " + call.Text("contactus_topic"));
}

Json SendManageDevicesEmail(const Call& call) {
  Database& database = call.database;
  // An anonymous user has no email and so finds no row here. For others, the mail goes to the
  // stored address form if there is one.
  const auto user =
      database.First("SELECT coalesce(address, email) FROM users WHERE id = ? AND email NOTNULL", {call.userId});
  if (!user) return Failure("User is not signed up");
  // A mail sent at second 1000 blocks another up to second 1599; at 1600 the comparison is 1000 >
  // 1000, which is false, and the next may go out.
  if (database.First("SELECT 1 FROM device_mails WHERE user_id = ? AND sent > ?",
                     {call.userId, Clock::UnixSeconds() - kSecondsBetweenDeviceMails})) {
    return Failure("TOO_MANY_FREQUENT_UPDATES");
  }

  std::string devices;
  // Selecting devices by id lists each one once, even if the user has several sessions on it.
  for (const auto& device :
       database.All("SELECT name, model FROM devices WHERE id IN (SELECT device_id FROM sessions WHERE user_id = ?)",
                    {call.userId})) {
    // Each entry ends in a line break, and the template adds one more, which leaves an empty line
    // before the instructions.
    devices += fmt::format("- {} ({})\n", device.Text(0), device.Text(1));
  }
  const Json result =
      Deliver(call, {.to = user->Text(0), .subject = "Your devices", .body = fmt::format(kDevicesMail, devices)});
  // The time is noted only after a successful delivery, so a failed one can be tried again at
  // once. REPLACE keeps a single row for each user.
  if (result == Success()) database.Run("REPLACE INTO device_mails VALUES (?, ?)", {call.userId, Clock::UnixSeconds()});
  return result;
}

Json SubscribeToNewsletter(const Call& call) {
  const std::string email = EmailAddress::Normal(call.Text("email"));
  if (email.empty()) return Failure("Invalid Email");
  // Subscribing twice adds no second row and is answered as a success too.
  call.database.Run("INSERT OR IGNORE INTO subscribers VALUES (?)", {email});
  return Success();
}

const Operation kSendFeedbackEmail("send_feedback_email", Signer::User, SendFeedbackEmail);
const Operation kSendContactUsEmail("send_contactus_email", Signer::User, SendContactUsEmail);
const Operation kSendManageDevicesEmail("send_manage_devices_email", Signer::User, SendManageDevicesEmail);
const Operation kSubscribeToNewsletter("subscribe_to_newsletter", Signer::User, SubscribeToNewsletter);

}  // namespace
}  // namespace zumi::service
