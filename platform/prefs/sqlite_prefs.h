#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsLog = std::function<void(const std::string&)>;

// The preferences in one SQLite table, prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL), in
// WAL mode with full syncs: each SetInt is its own transaction, on disk when it returns. Reads
// come from a copy kept in memory, loaded when the file is opened; a stored value that is not a
// 32-bit whole number reads as not set, with one line logged for all such values. Should a write
// fail later (a full disk), the value is kept in memory for the run and one line is logged.
class SqlitePrefs : public Prefs {
 public:
  enum class Access {
    kReadWrite,
    // Only the stored values are read; writes are kept in memory (a folder that cannot be
    // written, where SQLite cannot even create the files it reads a WAL database through).
    kReadOnly,
  };
  struct OpenError {
    std::string message;
    // The file holds something other than this store's database (garbage, a cut-off file, a
    // "prefs" table of another shape), as opposed to a lock or a folder that cannot be written.
    bool unusable = false;
    // Another connection held the lock for longer than the store waits.
    bool busy = false;
  };
  // Opens or creates the database at `path`; null (with `error`) if that fails. Use
  // OpenSqlitePrefs, which also deals with a file that is not usable.
  static std::unique_ptr<SqlitePrefs> Open(const std::string& path, const PrefsLog& log,
                                           OpenError& error, Access access = Access::kReadWrite);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int GetInt(const std::string& key, int default_value = 0) const override;
  void SetInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) const override;

 private:
  SqlitePrefs(sqlite3* db, const PrefsLog& log) : db_(db), log_(log) {}
  static std::unique_ptr<SqlitePrefs> OpenAs(const std::string& name, int flags,
                                             const PrefsLog& log, OpenError& error, Access access);
  bool Prepare(Access access, OpenError& error);
  bool CheckShape(OpenError& error);
  bool LoadValues(OpenError& error);
  bool PrepareUpsert(OpenError& error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::map<std::string, int> values_;
  PrefsLog log_;
  bool write_failed_ = false;
  // The stored values that read as not set, described for the log.
  std::vector<std::string> ignored_;
};

}  // namespace engine
