#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Trace;

// The persisted integer store: keys are strings, values integers, a missing key reads as the
// given default (0 unless told). Every write is durable when SetInt returns.
class Prefs {
 public:
  virtual ~Prefs() = default;
  virtual int GetInt(const std::string& key, int default_value = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
};

// For unit tests and tools: the same store, kept in memory.
class MemoryPrefs : public Prefs {
 public:
  int GetInt(const std::string& key, int default_value = 0) const override;
  void SetInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) const override;

 private:
  std::map<std::string, int> values_;
};

// SQLite in WAL mode, one row per key. A file that is not a readable database of this store's
// shape is moved aside (to "<file>.corrupt-<n>") with one log line through `log`, and the store
// starts empty. A store that cannot be written (its folder or the file is read-only) is read,
// and what changes is kept in memory for the run, with one log line. Should even a fresh file
// fail to open, the store keeps working in memory for the run.
std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& path,
                                       const std::function<void(const std::string&)>& log);

// Tells the trace of every write (for the headless trace), then writes through.
class TracedPrefs : public Prefs {
 public:
  TracedPrefs(std::unique_ptr<Prefs> store, Trace& trace)
      : store_(std::move(store)), trace_(trace) {}
  int GetInt(const std::string& key, int default_value = 0) const override {
    return store_->GetInt(key, default_value);
  }
  void SetInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) const override { return store_->HasKey(key); }

 private:
  std::unique_ptr<Prefs> store_;
  Trace& trace_;
};

}  // namespace engine
