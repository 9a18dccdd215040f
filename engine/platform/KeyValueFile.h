#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a KeyValueStore: one table of (key, type, value) rows, tagged with this
// game's application id and a schema version. It checks what it opens, reads every row at once and
// writes each batch of changes in one transaction, so the file holds all of a save or none of it.
// Keys and values are always bound to prepared statements, never spliced into SQL.
class KeyValueFile {
 public:
  struct OpenResult {
    std::unique_ptr<KeyValueFile> file;  // null when the file cannot serve as a store
    StoredValues values;                 // every row the file held
    std::string error;                   // why `file` is null, in words
  };

  // Opens the store file at `path`, creating it when missing. Fails on a file SQLite cannot open
  // or create, a damaged database, a database of another program or schema version, and rows that
  // hold no valid value.
  [[nodiscard]] static OpenResult Open(const std::filesystem::path& path);

  // Renames `path`, and any SQLite side files next to it, to "<name>.corrupt-<UTC time>" (with a
  // counter when that name is taken, so an earlier casualty is never overwritten). Returns the
  // new path, or nothing with `error` saying why.
  [[nodiscard]] static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                                      std::string& error);

  ~KeyValueFile();
  KeyValueFile(const KeyValueFile&) = delete;
  KeyValueFile& operator=(const KeyValueFile&) = delete;

  // In one transaction: every row removed first when `clearFirst`, then each of `changedKeys`
  // written with its value in `values`, or deleted when `values` lacks it. Returns what went
  // wrong (the file is then unchanged), or nothing when the file holds every change.
  [[nodiscard]] std::optional<std::string> Write(const StoredValues& values, const StoredKeys& changedKeys,
                                                 bool clearFirst);

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* database) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  KeyValueFile(std::filesystem::path path, Database database);

  [[nodiscard]] std::optional<std::string> CheckIntegrity();
  [[nodiscard]] std::optional<std::string> CheckSchema();
  [[nodiscard]] std::optional<std::string> CreateSchema();
  [[nodiscard]] std::optional<std::string> ReadAll(StoredValues& values);
  [[nodiscard]] std::optional<std::string> PrepareWrites();
  [[nodiscard]] std::optional<std::string> Prepare(std::string_view sql, Statement& statement);
  [[nodiscard]] std::optional<long long> QueryInteger(std::string_view sql);

  [[nodiscard]] bool Run(sqlite3_stmt* statement);
  [[nodiscard]] bool Upsert(std::string_view key, const StoredValue& value);
  [[nodiscard]] bool Delete(std::string_view key);
  [[nodiscard]] std::string LastError() const;

  std::filesystem::path path_;
  // Declared before the statements so that they are finalized before the database closes.
  Database database_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  std::string lastFailure_;  // SQLite's message for the last statement that failed in Run
};

}  // namespace engine
