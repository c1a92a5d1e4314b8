#include "platform/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// What the file holds is not our database, as opposed to a lock, a permission or a full disk,
// which say nothing about the file's contents.
bool MeansUnusable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // the schema: no such column, no key to update on
      return true;
    default:
      return false;
  }
}

void Fail(sqlite3* db, int rc, SqlitePrefs::OpenError& error) {
  error.message = Message(db);
  error.unusable = MeansUnusable(rc);
}

// Runs one statement with no parameters, calling `row` for each result row.
bool Exec(sqlite3* db, const char* sql, SqlitePrefs::OpenError& error,
          const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (row) row(statement);
    }
  }
  if (rc != SQLITE_DONE && rc != SQLITE_OK) {
    Fail(db, rc, error);
    sqlite3_finalize(statement);
    return false;
  }
  sqlite3_finalize(statement);
  return true;
}

// The file and its WAL companions moved to "<path>.corrupt-<n>" with the first free n; the
// new name, or "" if the move failed.
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    if (fs::exists(aside, ec) || ec) {
      if (ec) return "";
      continue;
    }
    fs::rename(path, aside, ec);
    if (ec) return "";
    // A stale log must not be replayed into the fresh database.
    for (const char* suffix : {"-wal", "-shm"}) {
      if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
  }
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, const PrefsLog& log,
                                               OpenError& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Fail(db, rc, error);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(db, log));
  sqlite3_busy_timeout(db, 2000);
  if (!prefs->Prepare(error)) return nullptr;
  return prefs;
}

bool SqlitePrefs::Prepare(OpenError& error) {
  std::string check;
  // Reading the header and every page is what tells garbage or a cut-off file from a database.
  bool readable = Exec(db_, "PRAGMA quick_check", error, [&](sqlite3_stmt* row) {
    const unsigned char* text = sqlite3_column_text(row, 0);
    if (check.empty() && text) check = reinterpret_cast<const char*>(text);
  });
  if (!readable) return false;
  if (check != "ok") {
    error = {"integrity check: " + check, true};
    return false;
  }
  // A "prefs" table of this store's shape is checked before anything is written, so that a
  // file moved aside keeps the bytes it had.
  bool has_table = false;
  if (!Exec(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", error,
            [&](sqlite3_stmt*) { has_table = true; })) {
    return false;
  }
  if (has_table && (!LoadValues(error) || !PrepareUpsert(error))) return false;
  if (!Exec(db_, "PRAGMA journal_mode=WAL", error) ||
      !Exec(db_, "PRAGMA synchronous=FULL", error) ||
      !Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
            error)) {
    return false;
  }
  return has_table || PrepareUpsert(error);
}

bool SqlitePrefs::LoadValues(OpenError& error) {
  return Exec(db_, "SELECT key, value FROM prefs", error, [&](sqlite3_stmt* row) {
    const unsigned char* key = sqlite3_column_text(row, 0);
    if (key) values_[reinterpret_cast<const char*>(key)] = sqlite3_column_int(row, 1);
  });
}

bool SqlitePrefs::PrepareUpsert(OpenError& error) {
  // Fails on a "prefs" table of another shape: no unique key to update on.
  const char* upsert =
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  int rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) {
    Fail(db_, rc, error);
    return false;
  }
  return true;
}

SqlitePrefs::~SqlitePrefs() {
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

int SqlitePrefs::GetInt(const std::string& key, int default_value) const {
  auto it = values_.find(key);
  return it == values_.end() ? default_value : it->second;
}

bool SqlitePrefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqlitePrefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, value);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc != SQLITE_DONE && !write_failed_) {
    write_failed_ = true;
    if (log_) {
      log_("prefs: cannot save \"" + key + "\" (" + Message(db_) +
           "); preferences are kept in memory until the game closes");
    }
  }
}

std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& path, const PrefsLog& log) {
  auto say = [&](const std::string& line) {
    if (log) log(line);
  };
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  SqlitePrefs::OpenError error;
  if (std::unique_ptr<SqlitePrefs> prefs = SqlitePrefs::Open(path, log, error)) return prefs;

  if (error.unusable && fs::is_regular_file(path, ec)) {
    const std::string aside = MoveAside(path);
    if (aside.empty()) {
      say("prefs: \"" + path + "\" is not a readable preferences database (" + error.message +
          ") and cannot be moved aside; preferences are kept in memory until the game closes");
      return std::make_unique<MemoryPrefs>();
    }
    SqlitePrefs::OpenError fresh_error;
    if (std::unique_ptr<SqlitePrefs> prefs = SqlitePrefs::Open(path, log, fresh_error)) {
      say("prefs: \"" + path + "\" was not a readable preferences database (" + error.message +
          "); moved it to \"" + aside + "\" and started from defaults");
      return prefs;
    }
    error = fresh_error;
  }
  say("prefs: cannot open \"" + path + "\" (" + error.message +
      "); preferences are kept in memory until the game closes");
  return std::make_unique<MemoryPrefs>();
}

}  // namespace engine
