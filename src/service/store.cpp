#include "service/store.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/hashes.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace zumi::service {
namespace {

constexpr const char* kPortFile = "port";

struct Script {
  const char* createIfNotExists;
  void (*upgrade)(Database&);
};

std::vector<Script>& Schema() {
  static std::vector<Script> scripts;
  return scripts;
}

/// A line break in a value would begin a header of the sender's choosing.
std::string Header(std::string_view name, std::string value) {
  if (value.empty()) return "";
  std::ranges::replace_if(
      value, [](unsigned char letter) { return letter < ' '; }, ' ');
  return fmt::format("{}: {}\n", name, value);
}

Database OpenPrepared(const std::filesystem::path& file) {
  Database database(file);
  // A file that is not the service's to change, as one marked immutable, keeps its permissions; whether it can be read
  // and written is for the database to find.
  std::error_code kept;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, kept);
  database.CheckIntegrity();
  {
    Database::Transaction transaction(database);
    for (const auto& [createIfNotExists, upgrade] : Schema()) {
      database.RunScript(createIfNotExists);
      if (upgrade) upgrade(database);
    }
    transaction.Commit();
  }
  return database;
}

}  // namespace

Tables::Tables(const char* createIfNotExists, void (*upgrade)(Database&)) {
  Schema().push_back({createIfNotExists, upgrade});
}

void Store::Transact(const std::function<void(Database&)>& work) {
  const std::lock_guard lock(_mutex);
  if (!_database) Open();
  Database::Transaction transaction(*_database);
  work(*_database);
  transaction.Commit();
}

bool Store::HasBegunAnew() {
  const std::lock_guard lock(_mutex);
  return _hasBegunAnew;
}

void Store::Open() {
  try {
    OpenOrSetAside();
    _problem.clear();
  } catch (const Unavailable&) {
    throw;
  } catch (const std::exception& failure) {
    // Told once for as long as it lasts, as a file that cannot be set aside is.
    if (std::exchange(_problem, failure.what()) != failure.what()) {
      Log::Error("Cloud service: its data cannot be opened: {}", failure.what());
    }
    throw Unavailable(failure.what());
  }
}

void Store::OpenOrSetAside() {
  namespace fs = std::filesystem;
  if (fs::create_directories(_folder)) fs::permissions(_folder, fs::perms::owner_all);
  const fs::path file = _folder / "cloud.sqlite";
  try {
    _database = OpenPrepared(file);
  } catch (const Database::Failure& failure) {
    if (!failure.IsDamage()) throw;
    // As the preferences do: the service begins anew, the accounts in it lost to the app, but the file is kept for
    // whoever can mend it. One that cannot be moved leaves the service without its data until it can be.
    const Files::Outcome aside =
        Files::SetAside(file, "Cloud service: its data", failure.what(), {"-wal", "-shm", "-journal"});
    if (!aside) throw Unavailable(aside.error);
    _database = OpenPrepared(file);
    _hasBegunAnew = true;
  }
}

bool Store::Send(const Mail& mail) const {
  static std::atomic<int> sent;
  const std::string name =
      fmt::format("{}-{:04}-{}.eml", Clock::UnixMilliseconds(), ++sent, Hashes::Hex(Hashes::SecureRandomBytes(4)));
  const std::string text = Header("To", mail.to) + Header("Reply-To", mail.replyTo) + Header("Subject", mail.subject) +
                           Header("Content-Type", "text/plain; charset=utf-8") + "\n" + mail.body + "\n";
  const Files::Outcome written = Files::WriteSecret(_folder / "outbox" / name, text);
  if (!written) Log::Error("Cloud service: a mail could not be written: {}", written.error);
  return bool(written);
}

int Store::RememberedPort() const { return Text::ToInt(Files::Read(_folder / kPortFile).value).value_or(0); }

void Store::RememberPort(int port) const {
  namespace fs = std::filesystem;
  std::error_code failure;  // A folder that cannot be made fails the write below, which warns.
  if (fs::create_directories(_folder, failure)) fs::permissions(_folder, fs::perms::owner_all, failure);
  const Files::Outcome written = Files::Write(_folder / kPortFile, std::to_string(port));
  if (!written) Log::Warning("Cloud service: its port will not be kept for the next run: {}", written.error);
}

}  // namespace zumi::service
