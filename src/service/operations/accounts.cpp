// Devices, the apps installed on them, and the users who are signed in there.

#include "platform/core/clock.h"
#include "platform/core/email_address.h"
#include "platform/core/log.h"
#include "service/credentials.h"
#include "service/operation.h"

namespace zumi::service {
namespace {

constexpr int kMostFailedLogins = 5;
constexpr std::int64_t kFailedLoginSeconds = 15 * 60;

/// Addresses were once stored in forms of their own: with only their ASCII letters in lower case, then lowered by the C
/// library without normalisation, and mailed to in that form. Each is folded again whenever the data opens, and mails
/// go on to the form it had. One that now has the form of another account's address stays as it was, and the account
/// that has that address keeps it; of two that fold alike, the older account takes it.
void FoldStoredAddresses(Database& database) {
  if (!database.First("SELECT 1 FROM pragma_table_info('users') WHERE name = 'address'")) {
    database.Run("ALTER TABLE users ADD COLUMN address TEXT");
  }
  for (const Database::Row& user :
       database.All("SELECT id, email FROM users WHERE email GLOB '*[^ -~]*' ORDER BY id")) {
    const std::string email = EmailAddress::Normal(user.Text(1));
    if (email.empty() || email == user.Text(1)) continue;
    if (const auto holder = database.First("SELECT id FROM users WHERE email = ?", {email})) {
      Log::Warning("Cloud service: account {} keeps its address as it was, since account {} has it in that form",
                   user.Integer(0), holder->Integer(0));
      continue;
    }
    database.Run("UPDATE users SET address = coalesce(address, email), email = ? WHERE id = ?",
                 {email, user.Integer(0)});
  }
  for (const Database::Row& failure :
       database.All("SELECT DISTINCT email FROM failed_logins WHERE email GLOB '*[^ -~]*'")) {
    database.Run("UPDATE failed_logins SET email = ? WHERE email = ?",
                 {EmailAddress::Normal(failure.Text(0)), failure.Text(0)});
  }
}

const Tables kTables(R"(
  CREATE TABLE IF NOT EXISTS devices (
    id INTEGER PRIMARY KEY, token TEXT NOT NULL UNIQUE, name TEXT, model TEXT, system TEXT, language TEXT);
  CREATE TABLE IF NOT EXISTS installs (
    device_id INTEGER REFERENCES devices, game_id INTEGER, PRIMARY KEY (device_id, game_id));
  CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, email TEXT UNIQUE, password_hash TEXT, address TEXT);
  CREATE TABLE IF NOT EXISTS sessions (
    token TEXT PRIMARY KEY, passphrase TEXT NOT NULL, user_id INTEGER REFERENCES users,
    device_id INTEGER REFERENCES devices);
  CREATE TABLE IF NOT EXISTS failed_logins (email TEXT, at INTEGER);
)",
                     FoldStoredAddresses);

bool AddInstall(const Call& call, std::int64_t deviceId) {
  return call.database.Run("INSERT OR IGNORE INTO installs VALUES (?, ?)", {deviceId, call.Integer("game_id")}) > 0;
}

/// The app logs out without a word, so a parent's session ends when the device begins its next one. Anonymous sessions
/// stay: two apps that start together each ask for one, and either answer may be the one that the phone keeps.
Json BeginSession(const Call& call, std::int64_t userId) {
  call.database.Run(
      "DELETE FROM sessions WHERE device_id = ? AND user_id IN (SELECT id FROM users WHERE email NOTNULL)",
      {call.deviceId});
  const std::string token = NewToken(), passphrase = NewToken();
  call.database.Run("INSERT INTO sessions VALUES (?, ?, ?, ?)",
                    {Fingerprint(token), passphrase, userId, call.deviceId});
  return Success({{"user_token", token}, {"jwt_passphrase", passphrase}});
}

Json RegisterDevice(const Call& call) {
  const std::string token = NewToken();
  call.database.Run("INSERT INTO devices (token, name, model, system, language) VALUES (?, ?, ?, ?, ?)",
                    {Fingerprint(token), call.Text("name"), call.Text("model"), call.Text("systemName"),
                     call.Text("systemLanguage")});
  AddInstall(call, call.database.LastInsertedId());
  return Success({{"device_token", token}});
}

Json RegisterInstall(const Call& call) {
  return AddInstall(call, call.deviceId) ? Success() : Failure("Duplicate install");
}

Json SignupAnon(const Call& call) {
  call.database.Run("INSERT INTO users DEFAULT VALUES");
  return BeginSession(call, call.database.LastInsertedId());
}

Json SignupLink(const Call& call) {
  const std::string email = EmailAddress::Normal(call.Text("email")), password = call.Text("password");
  if (email.empty()) return Failure("Invalid Email");
  if (!IsAcceptablePassword(password)) return Failure("Invalid Password");
  if (call.database.First("SELECT 1 FROM users WHERE email = ?", {email})) return Failure("Email already exists");
  const int linked =
      call.database.Run("UPDATE users SET email = ?, address = ?, password_hash = ? WHERE id = ? AND email ISNULL",
                        {email, EmailAddress::Composed(call.Text("email")), HashPassword(password), call.userId});
  return linked ? Success() : Failure("Already signed up");
}

Json Login(const Call& call) {
  const std::string email = EmailAddress::Normal(call.Text("email")), password = call.Text("password");
  if (email.empty()) return Failure("Invalid Email");
  if (password.empty()) return Failure("Invalid Password");

  Database& database = call.database;
  database.Run("DELETE FROM failed_logins WHERE at <= ?", {Clock::UnixSeconds() - kFailedLoginSeconds});
  if (database.First("SELECT count(*) FROM failed_logins WHERE email = ?", {email})->Integer(0) >= kMostFailedLogins) {
    return Failure("Too many login attempts");
  }
  const auto user = database.First("SELECT id, password_hash FROM users WHERE email = ?", {email});
  if (!PasswordMatches(password, user ? user->Text(1) : "")) {
    database.Run("INSERT INTO failed_logins VALUES (?, ?)", {email, Clock::UnixSeconds()});
    return Failure("Invalid email or password");
  }
  database.Run("DELETE FROM failed_logins WHERE email = ?", {email});
  return BeginSession(call, user->Integer(0));
}

const Operation kRegisterDevice("register_device", Signer::Anyone, RegisterDevice);
const Operation kRegisterInstall("register_install", Signer::Device, RegisterInstall);
const Operation kSignupAnon("signup_anon", Signer::Device, SignupAnon);
const Operation kLogin("login", Signer::Device, Login);
const Operation kSignupLink("signup_link", Signer::User, SignupLink);

}  // namespace
}  // namespace zumi::service
