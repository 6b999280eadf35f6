#include "platform/device/preferences.h"

#include <map>
#include <memory>
#include <set>
#include <variant>

#include <sqlite3.h>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace zumi::Preferences {
namespace {

using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// The database file. Its operations answer with SQLite's result code.
class Store {
 public:
  /// The usual way needs a file beside the database, for the index of its write-ahead log. The other two do without.
  enum class Access { Usual, OnFullDisk, OnReadOnlyDisk };

  Store(const Files::Path& path, Access access) {
    const std::string uri =
        "file:" + Text::PercentEncode(path.string()) + (access == Access::OnReadOnlyDisk ? "?immutable=1" : "");
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    _isOpen = sqlite3_open_v2(uri.c_str(), &_database, kFlags, nullptr) == SQLITE_OK;
    sqlite3_busy_timeout(_database, kBusyMilliseconds);
    if (_isOpen && access == Access::OnFullDisk) Execute("PRAGMA locking_mode = EXCLUSIVE");
  }
  Store(const Store&) = delete;
  ~Store() { sqlite3_close(_database); }

  int Load(Values& values) {
    if (!_isOpen) return SQLITE_CANTOPEN;
    // With a write-ahead log a commit survives a killed process without making the frame wait for the disk. On a full
    // or read-only disk these statements fail, and what was stored can still be read.
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    const int created = Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    const Statement select = Prepare("SELECT key, value FROM preferences");
    if (!select) return created != SQLITE_OK ? created : sqlite3_errcode(_database);

    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
      const bool isInt = sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER;
      values[Column(select, 0)] = isInt ? Value(sqlite3_column_int(select.get(), 1)) : Value(Column(select, 1));
    }
    if (code != SQLITE_DONE) return code;
    StartLog();
    return SQLITE_OK;
  }

  int Write(const std::set<std::string>& keys, const Values& values) {
    int code = Execute("BEGIN IMMEDIATE");
    for (auto key = keys.begin(); code == SQLITE_OK && key != keys.end(); ++key) {
      const auto entry = values.find(*key);
      code = WriteOne(*key, entry == values.end() ? nullptr : &entry->second);
    }
    if (code == SQLITE_OK) code = Execute("COMMIT");
    if (code != SQLITE_OK) Execute("ROLLBACK");
    return code;
  }

 private:
  static constexpr int kBusyMilliseconds = 200;

  static std::string Column(const Statement& row, int index) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), index));
    return bytes ? std::string(bytes, sqlite3_column_bytes(row.get(), index)) : "";
  }

  static void Bind(const Statement& statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  int Execute(const char* sql) { return sqlite3_exec(_database, sql, nullptr, nullptr, nullptr); }

  /// The first commit of a run starts a new write-ahead log, and waits until the disk has its header: here, as the
  /// store opens, rather than in the first frame that changes something. Rewriting the version number of the schema
  /// touches nothing else. Where nothing can be written, it fails as the commits would.
  void StartLog() {
    const Statement version = Prepare("PRAGMA user_version");
    if (!version || sqlite3_step(version.get()) != SQLITE_ROW) return;
    Execute(fmt::format("PRAGMA user_version = {}", sqlite3_column_int(version.get(), 0)).c_str());
  }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(_database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
  }

  int WriteOne(const std::string& key, const Value* value) {
    const Statement statement =
        Prepare(value ? "REPLACE INTO preferences VALUES (?, ?)" : "DELETE FROM preferences WHERE key = ?");
    if (!statement) return sqlite3_errcode(_database);
    Bind(statement, 1, key);
    if (const auto* number = std::get_if<int>(value)) sqlite3_bind_int(statement.get(), 2, *number);
    if (const auto* text = std::get_if<std::string>(value)) Bind(statement, 2, *text);
    const int code = sqlite3_step(statement.get());
    return code == SQLITE_DONE ? SQLITE_OK : code;
  }

  sqlite3* _database = nullptr;
  bool _isOpen = false;
};

struct State {
  Files::Path path;
  std::unique_ptr<Store> store;
  Values values;
  std::set<std::string> unsaved;
  bool isWriteDue = false;
  bool isFailing = false;
} state;

int LoadStore(Store::Access access = Store::Access::Usual) {
  state.store.reset();
  state.store = std::make_unique<Store>(state.path, access);
  const int code = state.store->Load(state.values);
  if (access != Store::Access::Usual) return code;
  if (code == SQLITE_IOERR || code == SQLITE_FULL) return LoadStore(Store::Access::OnFullDisk);
  if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN) return LoadStore(Store::Access::OnReadOnlyDisk);
  return code;
}

void MarkUnsaved(std::string_view key) {
  state.unsaved.emplace(key);
  state.isWriteDue = true;
}

template <class T>
const T* Find(std::string_view key) {
  const auto entry = state.values.find(key);
  return entry == state.values.end() ? nullptr : std::get_if<T>(&entry->second);
}

template <class T>
void Set(std::string_view key, T value) {
  if (const T* old = Find<T>(key); old && *old == value) return;
  state.values[std::string(key)] = std::move(value);
  MarkUnsaved(key);
}

}  // namespace

void Open(const std::filesystem::path& folder) {
  Close();
  state.path = folder / "preferences.db";
  Files::CreateFolder(folder);  // A folder that cannot be made leaves the store unopened, which is told below.
  int code = LoadStore();
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR) {
    state.values.clear();
    state.store.reset();
    // A file that stays in the way has been told of, and will not be kept either.
    if (!Files::SetAside(state.path, "The preferences", sqlite3_errstr(code), {"-wal", "-shm"})) return;
    code = LoadStore();
  }
  if (code == SQLITE_OK) return;
  state.store.reset();
  Log::Error("The preferences [{}] will not be kept: {}", state.path.string(), sqlite3_errstr(code));
}

void Flush() {
  // After a failed write the keys stay unsaved, and go along with the next change instead of being tried every frame.
  if (!std::exchange(state.isWriteDue, false) || !state.store) return;
  const int code = state.store->Write(state.unsaved, state.values);
  if (code == SQLITE_OK) {
    state.unsaved.clear();
  } else if (!state.isFailing) {
    Log::Error("The preferences [{}] could not be saved: {}", state.path.string(), sqlite3_errstr(code));
  }
  state.isFailing = code != SQLITE_OK;
}

void Save() {
  state.isWriteDue = !state.unsaved.empty();
  Flush();
}

void Close() {
  Save();
  state = {};
}

int GetInt(std::string_view key, int fallback) {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool HasKey(std::string_view key) { return state.values.contains(key); }

void DeleteKey(std::string_view key) {
  if (state.values.erase(std::string(key))) MarkUnsaved(key);
}

}  // namespace zumi::Preferences
