/*
 * An integer store held in a map, and a wrapper that passes writes to the store it owns, then
 * emits them to a trace.
 */
#include "platform/prefs/prefs.h"

#include "platform/core/trace.h"

namespace engine {

int MemoryPrefs::GetInt(const std::string& key, int default_value) const {
  auto it = values_.find(key);
  return it == values_.end() ? default_value : it->second;
}
void MemoryPrefs::SetInt(const std::string& key, int value) { values_[key] = value; }
bool MemoryPrefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void TracedPrefs::SetInt(const std::string& key, int value) {
  // The store goes first, so a write that throws emits no event.
  store_->SetInt(key, value);
  trace_.Emit("pref", {{"key", key}, {"value", value}});
}

}  // namespace engine
