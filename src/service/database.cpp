/*
 * Wraps one SQLite connection, whose statements with parameters all go through `All`: it prepares,
 * binds, steps to the end and finalizes. `Run` and `First` build on it, while scripts and
 * transactions go through `RunScript`. Result codes pass through `Check`, which turns a failure
 * into an exception, except where a transaction is undone.
 */
#include "service/database.h"

#include <sqlite3.h>

namespace zumi::service {
namespace {

// Two apps on one phone run a service each, on the same file.
constexpr int kBusyTimeoutMilliseconds = 5000;

int Bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
  const std::string& text = std::get<std::string>(value);
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the value must outlive the
  // statement. In `All` it does, since the statement is finalized before the call returns.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Database::Row CurrentRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    // The text is fetched before its size, because fetching may convert the value and change its
    // length. A NULL becomes empty text, so callers cannot tell the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    row.columns.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
  }
  return row;
}

}  // namespace

// IMMEDIATE takes the write lock here, so waiting for another writer happens before any work is
// done, not halfway through.
Database::Transaction::Transaction(Database& database) : _database(database) { _database.RunScript("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
  sqlite3* connection = _database._connection.get();
  // Autocommit is off only while a transaction is open, so nothing is undone after a successful
  // commit. The result is ignored, as a destructor must not throw.
  if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() { _database.RunScript("COMMIT"); }

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int status = sqlite3_open(file.c_str(), &connection);
  // SQLite usually gives a connection even when opening fails. Owning it before the check gets it
  // closed, and lets `Check` read its message.
  _connection.reset(connection);
  Check(status);
  sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
  // SQLite keeps this setting per connection, so it is made at each opening.
  RunScript("PRAGMA foreign_keys = ON");
}

bool Database::Failure::IsDamage() const {
  // The low byte of an extended code is its primary one: 779, a corrupt index, gives 779 & 255 =
  // 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void Database::CheckIntegrity() {
  const std::optional<Row> verdict = First("PRAGMA quick_check(1)");
  if (!verdict || verdict->Text(0) != "ok") {
    throw Failure(SQLITE_CORRUPT, verdict ? verdict->Text(0).c_str() : "no verdict on its integrity");
  }
}

void Database::RunScript(const char* sql) { Check(sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr)); }

int Database::Run(const char* sql, const std::vector<Value>& parameters) {
  All(sql, parameters);
  return sqlite3_changes(_connection.get());
}

std::vector<Database::Row> Database::All(const char* sql, const std::vector<Value>& parameters) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
  int index = 0;
  for (const Value& value : parameters) Check(Bind(statement, ++index, value));

  std::vector<Row> rows;
  int status = SQLITE_OK;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(CurrentRow(statement));
  Check(status);
  return rows;
}

std::optional<Database::Row> Database::First(const char* sql, const std::vector<Value>& parameters) {
  std::vector<Row> rows = All(sql, parameters);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::int64_t Database::LastInsertedId() const { return sqlite3_last_insert_rowid(_connection.get()); }

void Database::Check(int status) const {
  if (status != SQLITE_OK && status != SQLITE_DONE) throw Failure(status, sqlite3_errmsg(_connection.get()));
}

}  // namespace zumi::service
