/*
 * Walks a simulated phone's folder and judges the files by their content, or reads event numbers
 * and counts out of them. List supplies the relative paths that the torn-file check and the queue
 * reader go through. SQL goes through Query, which works on a scratch copy, so the phone's own
 * databases stay as the app left them.
 */
#include "soak/stored_files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "desktop/phone/sealed_store.h"
#include "driver/disk.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "service/database.h"

namespace zumi::soak::StoredFiles {
namespace {

namespace fs = std::filesystem;
using service::Database;

/// Opening a database repairs it from its journal. That is the app's job, so this asks a copy.
std::vector<Database::Row> Query(const Path& database, const char* sql) {
  const ScratchFolder copy;
  // Takes the files beside the database too, since a journal there is needed for the repair.
  fs::copy(database.parent_path(), copy.Path());
  return Database(copy / database.filename()).All(sql);
}

// Looks two folders up: "Items/a/b" is an event, "Items/b" is not.
bool IsEvent(const Path& file) { return file.parent_path().parent_path().filename() == "Items"; }

bool IsWhole(const Path& file) {
  const std::string name = file.filename(), bytes = *Files::Read(file);
  // Journals pass here because the check of their database takes them into account.
  if (name == "exists.txt" || Text::Contains(name, ".db-") || Text::Contains(name, ".sqlite-")) return true;
  if (name.ends_with(".db") || name.ends_with(".sqlite"))
    return Query(file, "PRAGMA integrity_check")[0].Text(0) == "ok";
  // A PNG closes with its IEND chunk, so one that was cut short lacks these bytes.
  if (name.ends_with(".png")) return bytes.ends_with("IEND\xAE\x42\x60\x82");
  if (file.parent_path().filename() == "entries") {
    const auto entries = SealedStore(file.parent_path().parent_path()).GetAll();
    // Judges the folder as a whole: with 5 files but 4 readable entries, each of the 5 counts as
    // torn.
    return entries && entries->size() == Files::List(file.parent_path())->size();
  }
  if (name == "key") return bytes.size() == 32;
  return IsEvent(file) || bytes.starts_with('{') ? ParseJson(bytes).is_object() : !bytes.empty();
}

}  // namespace

std::vector<Path> List(const Path& device) {
  std::vector<Path> files;
  for (const auto& entry : fs::recursive_directory_iterator(device)) {
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".writing-")) {
      files.push_back(entry.path().lexically_relative(device));
    }
  }
  // Directory iteration has no fixed order.
  std::ranges::sort(files);
  return files;
}

void ExpectNoneTorn(const Path& device) {
  for (const Path& file : List(device)) {
    if (!IsWhole(device / file)) throw std::runtime_error(fmt::format("[{}] is torn", file.string()));
  }
}

std::set<std::int64_t> WaitingEvents(const Path& device) {
  std::set<std::int64_t> numbers;
  for (const Path& file : List(device)) {
    if (IsEvent(file)) numbers.insert(ParseJson(*Files::Read(device / file)).at("id").get<std::int64_t>());
  }
  return numbers;
}

std::set<std::int64_t> DeliveredEvents(const Path& device) {
  const Path database = device / "cloud/cloud.sqlite";
  // The file can exist before its table does, and selecting from a missing table is an error in
  // SQLite.
  if (!fs::exists(database) || Query(database, "SELECT 1 FROM sqlite_master WHERE name = 'events'").empty()) return {};
  std::set<std::int64_t> numbers;
  for (const Database::Row& row : Query(database, "SELECT number FROM events")) numbers.insert(row.Integer(0));
  return numbers;
}

std::int64_t Registrations(const Path& device) {
  const Path database = device / "cloud/cloud.sqlite";
  if (!fs::exists(database)) return 0;
  // Yields one row even when both tables are empty; 2 devices and 3 users give 5.
  return Query(database, "SELECT (SELECT count(*) FROM devices) + (SELECT count(*) FROM users)").at(0).Integer(0);
}

}  // namespace zumi::soak::StoredFiles
