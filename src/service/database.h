#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace zumi::service {

/// The service's SQLite store. Values reach a statement only as parameters. Every failure throws.
class Database {
 public:
  using Value = std::variant<std::int64_t, std::string>;

  struct Failure : std::runtime_error {
    Failure(int code, const char* message) : std::runtime_error(message), code(code) {}

    /// The file is no database, or a damaged one; unlike a file that is busy or out of reach.
    bool IsDamage() const;

    int code;  ///< SQLite's result code.
  };

  struct Row {
    std::vector<std::string> columns;

    const std::string& Text(std::size_t column) const { return columns.at(column); }
    std::int64_t Integer(std::size_t column) const { return std::stoll(Text(column)); }
  };

  /// Undoes everything since its creation, unless it was committed.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void Commit();

   private:
    Database& _database;
  };

  explicit Database(const std::filesystem::path& file);

  /// Throws a damage when SQLite finds that the file does not hold together.
  void CheckIntegrity();

  /// Several statements without parameters.
  void RunScript(const char* sql);
  /// Tells how many rows changed.
  int Run(const char* sql, const std::vector<Value>& parameters = {});
  std::vector<Row> All(const char* sql, const std::vector<Value>& parameters = {});
  std::optional<Row> First(const char* sql, const std::vector<Value>& parameters = {});
  std::int64_t LastInsertedId() const;

 private:
  void Check(int status) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace zumi::service
