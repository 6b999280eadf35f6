// The mail that a parent who forgot the password asks for, and the page to which it leads.

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/core/email_address.h"
#include "platform/core/text.h"
#include "service/credentials.h"
#include "service/operation.h"
#include "service/route.h"

namespace zumi::service {
namespace {

constexpr std::int64_t kLinkSeconds = 60 * 60;

constexpr std::string_view kMail = R"(Hello,

Somebody asked to reset the password of your Zumi account. To choose a new one, open this link within an hour:

{}/reset-password?token={}

If that was not you, there is nothing you need to do.)";

constexpr std::string_view kForm = R"({2}<form method="post">
<p><label>New password, {0} to {1} characters<br>
<input type="password" name="password" minlength="{0}" autocomplete="new-password" required></label>
<p><button>Save</button>
</form>)";

constexpr std::string_view kChangedTitle = "Your password has been changed";
constexpr std::string_view kChanged = R"(<p>You can now sign in with it in the app.
<p>Devices that are signed in stay signed in. To take one off the account, choose Log Out in its parents' area.)";

/// A second tab, or a reload that sends the form again, may bring another password than the one that was saved.
constexpr std::string_view kChangedBefore = R"(<p>This link has changed it already and works only once,
so a password typed here now is not saved.
<p>In the app, sign in with the password chosen the first time, or ask for a new link.)";

/// A link that no longer works is remembered for this long after its hour, so that its page can still say why.
constexpr std::int64_t kSpentLinkSeconds = 7 * 24 * 60 * 60;

/// The page of a link that works no longer.
struct Ending {
  std::string_view title, bodyHtml;
};
constexpr Ending kExpired{"This link has expired", "<p>Please ask for a new one in the app.</p>"};
constexpr Ending kReplaced{"A newer link has been sent",
                           "<p>You asked for another link after this one, which replaces it. Please use the link in "
                           "the latest mail.</p>"};
constexpr Ending kNotValid{"This link is not valid",
                           "<p>Please open the whole link from the mail, or ask for a new one in the app.</p>"};

// The links that work, one for each user, and those that were used or replaced, by why they ended.
const Tables kTables(R"(
  CREATE TABLE IF NOT EXISTS password_resets (
    user_id INTEGER PRIMARY KEY REFERENCES users, token TEXT NOT NULL, expires INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS spent_password_resets (
    token TEXT PRIMARY KEY, expires INTEGER NOT NULL, ending TEXT NOT NULL);
)");

/// Moves the user's working link, if there is one, among the spent ones.
void Spend(Database& database, std::int64_t userId, std::string_view ending) {
  database.Run("DELETE FROM spent_password_resets WHERE expires <= ?", {Clock::UnixSeconds() - kSpentLinkSeconds});
  database.Run(
      "INSERT OR REPLACE INTO spent_password_resets SELECT token, expires, ? FROM password_resets "
      "WHERE user_id = ?",
      {std::string(ending), userId});
  database.Run("DELETE FROM password_resets WHERE user_id = ?", {userId});
}

Json SendResetPasswordLink(const Call& call) {
  const std::string email = EmailAddress::Normal(call.Text("email"));
  if (email.empty()) return Failure("Invalid Email");
  // To the address that the account was made with: the one asked for may only fold alike.
  const auto user = call.database.First("SELECT id, coalesce(address, email) FROM users WHERE email = ?", {email});
  if (!user) return Failure("Invalid forgot password email");

  const std::string token = NewToken();
  if (!call.store.Send({.to = user->Text(1),
                        .subject = "Reset your password",
                        .body = fmt::format(kMail, call.browserUrl, token)})) {
    return Failure("Failed to send email, please try again later or contact support #1");
  }
  Spend(call.database, user->Integer(0), "replaced");
  call.database.Run("INSERT INTO password_resets VALUES (?, ?, ?)",
                    {user->Integer(0), Fingerprint(token), Clock::UnixSeconds() + kLinkSeconds});
  return Success();
}

/// With `refusal` above it when a password was refused; the link stays as it was.
Page Form(const std::string& refusal) {
  const std::string warning = refusal.empty() ? "" : fmt::format("<p><strong>{}</strong></p>\n", EscapeHtml(refusal));
  Page page = Page::Html("Choose a new password", fmt::format(kForm, kShortestPassword, kLongestPassword, warning));
  if (!refusal.empty()) page.status = 400;
  return page;
}

/// What the page of a link that does not work says: a second submit, or a reload after the change, is told that the
/// password has been changed, and that only the first one counts.
Page Ended(Database& database, const std::string& fingerprint) {
  const auto spent = database.First("SELECT ending FROM spent_password_resets WHERE token = ?", {fingerprint});
  if (spent && spent->Text(0) == "used") return Page::Html(kChangedTitle, kChangedBefore);
  const Ending& ending = spent                                                                            ? kReplaced
                         : database.First("SELECT 1 FROM password_resets WHERE token = ?", {fingerprint}) ? kExpired
                                                                                                          : kNotValid;
  return Page::Html(ending.title, ending.bodyHtml);
}

Page ResetPassword(const Visit& visit, Database& database) {
  const std::string fingerprint = Fingerprint(visit.Parameter("token"));
  const auto reset = database.First("SELECT user_id FROM password_resets WHERE token = ? AND expires > ?",
                                    {fingerprint, Clock::UnixSeconds()});
  if (!reset) return Ended(database, fingerprint);
  if (!visit.isPost) return Form("");
  const std::string password = visit.Parameter("password");
  if (!IsAcceptablePassword(password)) {
    return Form(Text::CharacterCount(password) < kShortestPassword
                    ? fmt::format("That password is too short. It needs at least {} characters.", kShortestPassword)
                    : fmt::format("That password is too long. The app takes at most {} characters.", kLongestPassword));
  }

  // The sessions stay. A device knows its account only from what it stored at sign-in and is never told of an ending,
  // so one whose session ended here would go on saying that it is signed in while every request failed.
  const std::int64_t userId = reset->Integer(0);
  database.Run("UPDATE users SET password_hash = ? WHERE id = ?", {HashPassword(password), userId});
  Spend(database, userId, "used");
  database.Run("DELETE FROM failed_logins WHERE email = (SELECT email FROM users WHERE id = ?)", {userId});
  return Page::Html(kChangedTitle, kChanged);
}

Page ResetPasswordPage(const Visit& visit) {
  Page page;
  visit.store.Transact([&](Database& database) { page = ResetPassword(visit, database); });
  return page;
}

const Operation kSendResetPasswordLink("send_reset_password_link", Signer::User, SendResetPasswordLink);
const Route kResetPasswordPage("/reset-password", ResetPasswordPage);

}  // namespace
}  // namespace zumi::service
