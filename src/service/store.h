#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "service/database.h"

namespace zumi::service {

/// At namespace scope, declares tables that are created when the database is opened. Then `upgrade`, when given, brings
/// what an earlier version stored in them up to date; it runs at every opening.
struct Tables {
  explicit Tables(const char* createIfNotExists, void (*upgrade)(Database&) = nullptr);
};

struct Mail {
  std::string to;
  std::string replyTo;
  std::string subject;
  std::string body;
};

/// The service's data folder: a database, and an outbox in place of a mail server. Any thread may use it.
class Store {
 public:
  /// Thrown while the data cannot be opened, or is damaged and cannot be moved out of the way, which has been logged
  /// once already.
  struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// Touches no file: the folder is made when it is first needed.
  explicit Store(std::filesystem::path folder) : _folder(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return _folder; }

  /// Runs `work` alone and as one transaction, which an exception undoes. Until the data can be opened, it throws
  /// `Unavailable`.
  void Transact(const std::function<void(Database&)>& work);
  /// Whether a damaged database was set aside, and this one begun in its place.
  bool HasBegunAnew();
  /// Writes the mail to "outbox/", where the names sort by time. False when it could not be written.
  bool Send(const Mail& mail) const;

  /// The port that a service on this folder listened on last, or 0.
  int RememberedPort() const;
  void RememberPort(int port) const;

 private:
  void Open();
  void OpenOrSetAside();

  std::filesystem::path _folder;
  std::mutex _mutex;
  std::optional<Database> _database;
  bool _hasBegunAnew = false;
  std::string _problem;  ///< Why the data could not be opened last, as logged.
};

}  // namespace zumi::service
