/*
 * Keeps typed key-value rows in an SQLite database and refuses a file that fails its checks. Open
 * runs the integrity check, the schema check, the full read and the preparation of the write
 * statements in that order, and the first failure ends it without a file object. Write reuses
 * those prepared statements, so it depends on Open having finished. The type names stored in each
 * row tie both directions together: Upsert writes them and DecodeValue checks them.
 */
#include "engine/platform/KeyValueFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Marks the file as this game's store ("VHKV"), so that a database of some other program put in
// its place is recognised as foreign instead of being read or altered.
constexpr int kApplicationId = 0x56484B56;
constexpr int kSchemaVersion = 1;
// Another process holding the file (a second copy of the game) is waited for this long, in
// milliseconds (>= 0), before a save gives up and retries at the next flush.
constexpr int kBusyTimeoutMs = 100;

// These names are written into the type column, so changing one would make stores already on disk
// fail in DecodeValue as holding an unknown type.
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

// The view points into memory SQLite owns and ends with the next step or reset, so callers copy
// what they keep. The text is fetched before its size, because the fetch may convert the value and
// change the byte count. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

// The text stays owned by the caller until the statement has run. An empty view may carry no
// pointer at all, which SQLite would bind as NULL rather than as "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

// Rebuilds a value from column 2 of a ReadAll row according to its type name. The phrase returned
// on failure completes ReadAll's "key ... holds" message.
std::optional<std::string> DecodeValue(sqlite3_stmt* row, std::string_view type, StoredValue& value) {
  // Read first, since SQLite leaves the storage class undefined once a column read has converted
  // the value.
  const int storage = sqlite3_column_type(row, 2);
  if (type == kIntType) {
    // Read as 64 bits so that the range test can work: 2147483648 is rejected below, where a
    // 32-bit read would have cut it to a negative number.
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (storage != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
      return "an int row whose value is not a 32-bit integer";
    }
    value = static_cast<int>(number);
    return std::nullopt;
  }
  if (type == kFloatType) {
    const double number = sqlite3_column_double(row, 2);
    // Infinity passes, as a float can hold it, while a finite 1e39 exceeds FLT_MAX (about 3.4e38)
    // and is rejected.
    if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) ||
        (std::isfinite(number) && std::abs(number) > FLT_MAX)) {
      return "a float row whose value is not a 32-bit float";
    }
    value = static_cast<float>(number);
    return std::nullopt;
  }
  if (type == kStringType) {
    if (storage != SQLITE_TEXT) {
      return "a string row whose value is not text";
    }
    value = std::string(ColumnText(row, 2));
    return std::nullopt;
  }
  return "an unknown value type \"" + std::string(type) + "\"";
}

// The integrity check reports one problem per line under section banners; the log takes one
// line, so the first problem stands for the rest.
std::string SummariseCheck(std::string_view report) {
  std::vector<std::string_view> problems;
  while (!report.empty()) {
    // On the last line find returns npos, which min turns into the remaining length; the clamp at
    // the loop's end likewise keeps remove_prefix within the text.
    const std::size_t end = std::min(report.find('\n'), report.size());
    const std::string_view line = report.substr(0, end);
    if (!line.empty() && !line.starts_with("***")) {
      problems.push_back(line);
    }
    report.remove_prefix(std::min(end + 1, report.size()));
  }
  if (problems.empty()) {
    return "integrity check failed";
  }
  std::string summary(problems.front());
  // Three problem lines give the first one followed by "(and 2 more problems)".
  if (problems.size() > 1) {
    summary += " (and " + std::to_string(problems.size() - 1) + " more problems)";
  }
  return summary;
}

// Contains only digits, T and Z, so it fits in a file name. It resolves to one second, which is
// why MoveAside still tests for a taken name.
std::string UtcTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text.data(), length);
}

// Extends the file name itself: "store.sqlite" with "-wal" becomes "store.sqlite-wal", where
// operator/ would make a child path.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

// Looks at a symlink rather than its target, so a dangling link still counts as present. A path
// that cannot be examined counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

void KeyValueFile::DatabaseCloser::operator()(sqlite3* database) const {
  sqlite3_close_v2(database);
}

void KeyValueFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

KeyValueFile::KeyValueFile(std::filesystem::path path, Database database)
    : path_(std::move(path)), database_(std::move(database)) {}

KeyValueFile::~KeyValueFile() = default;

KeyValueFile::OpenResult KeyValueFile::Open(const std::filesystem::path& path) {
  OpenResult result;
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Takes ownership before the result is tested, because SQLite usually hands back a connection
  // even when opening fails, and that one must be closed too. A null raw has no message of its
  // own, hence the sqlite3_errstr fallback.
  Database database(raw);
  if (opened != SQLITE_OK) {
    result.error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
    return result;
  }
  sqlite3_busy_timeout(database.get(), kBusyTimeoutMs);

  std::unique_ptr<KeyValueFile> file(new KeyValueFile(path, std::move(database)));
  std::optional<std::string> error = file->CheckIntegrity();
  if (!error) {
    error = file->CheckSchema();
  }
  if (!error) {
    error = file->ReadAll(result.values);
  }
  if (!error) {
    error = file->PrepareWrites();
  }
  // ReadAll may have gathered some rows before failing, so they are dropped. Returning destroys
  // the local file object, which closes the connection before the caller renames the database.
  if (error) {
    result.values.clear();
    result.error = *error;
    return result;
  }
  result.file = std::move(file);
  return result;
}

std::optional<std::filesystem::path> KeyValueFile::MoveAside(const std::filesystem::path& path,
                                                             std::string& error) {
  const std::string stem = ".corrupt-" + UtcTimestamp();
  std::filesystem::path target = WithSuffix(path, stem);
  // Three moves within one second get names ending in the time, then "-2", then "-3".
  for (int counter = 2; Exists(target); ++counter) {
    target = WithSuffix(path, stem + "-" + std::to_string(counter));
  }
  std::error_code renameError;
  std::filesystem::rename(path, target, renameError);
  if (renameError) {
    error = renameError.message();
    return std::nullopt;
  }
  // A journal left next to the new, empty file would be played back into it; it belongs with
  // the file it was written for, under the name SQLite looks for next to the moved file.
  for (const std::string_view side : {"-journal", "-wal", "-shm"}) {
    if (Exists(WithSuffix(path, side))) {
      std::filesystem::rename(WithSuffix(path, side), WithSuffix(target, side), renameError);
    }
  }
  return target;
}

std::optional<std::string> KeyValueFile::Prepare(std::string_view sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(database_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(raw);
    return LastError();
  }
  statement.reset(raw);
  return std::nullopt;
}

// Nothing stands for both a failed prepare and a missing row. The short-circuit keeps a null
// statement from being stepped.
std::optional<long long> KeyValueFile::QueryInteger(std::string_view sql) {
  Statement statement;
  if (Prepare(sql, statement) || sqlite3_step(statement.get()) != SQLITE_ROW) {
    return std::nullopt;
  }
  return sqlite3_column_int64(statement.get(), 0);
}

std::optional<std::string> KeyValueFile::CheckIntegrity() {
  Statement check;
  if (auto error = Prepare("PRAGMA quick_check", check)) {
    return error;
  }
  const int stepped = sqlite3_step(check.get());
  if (stepped != SQLITE_ROW) {
    return LastError();
  }
  const std::string_view verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") {
    return "damaged database: " + SummariseCheck(verdict);
  }
  return std::nullopt;
}

std::optional<std::string> KeyValueFile::CheckSchema() {
  const std::optional<long long> applicationId = QueryInteger("PRAGMA application_id");
  const std::optional<long long> version = QueryInteger("PRAGMA user_version");
  const std::optional<long long> tables = QueryInteger("SELECT count(*) FROM sqlite_schema");
  if (!applicationId || !version || !tables) {
    return LastError();
  }
  // A newly created database has no schema entries and both numbers at 0. All three are required:
  // a database with one table and application id 0 falls through and is reported as another
  // program's instead of gaining a table.
  if (*tables == 0 && *applicationId == 0 && *version == 0) {
    return CreateSchema();
  }
  if (*applicationId != kApplicationId) {
    return "a database of another program (application id " + std::to_string(*applicationId) + ")";
  }
  if (*version != kSchemaVersion) {
    return "an unknown store version " + std::to_string(*version) + " (expected " +
           std::to_string(kSchemaVersion) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> KeyValueFile::CreateSchema() {
  // The table and both tags go in as one transaction, so an interrupted creation leaves a file
  // that still looks new to CheckSchema. The value column has no declared type, so SQLite keeps
  // the storage class each value is bound with, which DecodeValue checks.
  const std::string script =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = " +
      std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
      ";COMMIT;";
  if (sqlite3_exec(database_.get(), script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Copied before the rollback, which would replace the message. Autocommit is off only inside a
    // transaction, so no ROLLBACK is issued when BEGIN itself failed.
    std::string error = LastError();
    if (!sqlite3_get_autocommit(database_.get())) {
      sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return error;
  }
  return std::nullopt;
}

std::optional<std::string> KeyValueFile::ReadAll(StoredValues& values) {
  Statement rows;
  if (auto error = Prepare("SELECT key, type, value FROM entries", rows)) {
    return error;
  }
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
      return "a row whose key is not text";
    }
    const std::string key(ColumnText(rows.get(), 0));
    StoredValue value;
    if (auto error = DecodeValue(rows.get(), ColumnText(rows.get(), 1), value)) {
      return "key \"" + key + "\" holds " + *error;
    }
    values.emplace(key, std::move(value));
  }
  // The loop also ends on a read error; only SQLITE_DONE means that every row was seen. An empty
  // table gets there on the first step.
  if (stepped != SQLITE_DONE) {
    return LastError();
  }
  return std::nullopt;
}

// SQLite resolves table names while compiling, so the entries table must exist by now.
std::optional<std::string> KeyValueFile::PrepareWrites() {
  const std::pair<std::string_view, Statement*> statements[] = {
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
      {"INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
       &upsert_},
      {"DELETE FROM entries WHERE key = ?1", &delete_},
      {"DELETE FROM entries", &deleteAll_},
  };
  for (const auto& [sql, statement] : statements) {
    if (auto error = Prepare(sql, *statement)) {
      return error;
    }
  }
  return std::nullopt;
}

std::optional<std::string> KeyValueFile::Write(const StoredValues& values, const StoredKeys& changedKeys,
                                               bool clearFirst) {
  // Each step runs only if those before it succeeded. With "a" and "b" changed but only "a" in
  // values, the sequence is BEGIN, upsert a, delete b, COMMIT.
  bool written = Run(begin_.get()) && (!clearFirst || Run(deleteAll_.get()));
  for (auto key = changedKeys.begin(); written && key != changedKeys.end(); ++key) {
    const auto found = values.find(*key);
    written = found == values.end() ? Delete(*key) : Upsert(*key, found->second);
  }
  if (written && Run(commit_.get())) {
    return std::nullopt;
  }
  // Copied first because a failing ROLLBACK would overwrite lastFailure_. A transaction left open
  // would make the next BEGIN fail; SQLite may already have rolled back by itself, as it can on a
  // full disk, and autocommit is then on again.
  const std::string error = lastFailure_;
  if (!sqlite3_get_autocommit(database_.get())) {
    (void)Run(rollback_.get());
  }
  return error;
}

bool KeyValueFile::Run(sqlite3_stmt* statement) {
  const int stepped = sqlite3_step(statement);
  if (stepped != SQLITE_DONE) {
    // The message belongs to this failure; reset would replace it with its own copy.
    lastFailure_ = sqlite3_errmsg(database_.get());
  }
  // Done on success and failure alike, since a stepped statement cannot be bound again until it is
  // reset. Clearing the bindings drops the pointers BindText left to the caller's text.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return stepped == SQLITE_DONE;
}

bool KeyValueFile::Upsert(std::string_view key, const StoredValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  BindText(statement, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    BindText(statement, 2, kIntType);
    sqlite3_bind_int(statement, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    BindText(statement, 2, kFloatType);
    // Every float fits a double exactly, so the cast back in DecodeValue restores the same value.
    sqlite3_bind_double(statement, 3, static_cast<double>(*real));
  } else {
    // std::get throws for anything but a string, so a new type in StoredValue needs its own branch
    // here and in DecodeValue.
    BindText(statement, 2, kStringType);
    BindText(statement, 3, std::get<std::string>(value));
  }
  return Run(statement);
}

// Succeeds also when no row has the key, as for one set and deleted between two saves.
bool KeyValueFile::Delete(std::string_view key) {
  BindText(delete_.get(), 1, key);
  return Run(delete_.get());
}

// Later SQLite calls replace the message, so this must be called right after the failure.
std::string KeyValueFile::LastError() const {
  return sqlite3_errmsg(database_.get());
}

}  // namespace engine
