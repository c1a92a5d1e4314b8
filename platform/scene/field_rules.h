#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Component;
struct TypeInfo;

// A list whose length is a count the whole game shares: a scene defines it (the cake buttons
// say how many cakes there are), and lists in any scene may need an entry for each.
struct CountUse {
  std::string count;  // the count's name
  std::size_t size = 0;
  std::string place;  // "FILE: PATH: Type.field"
  bool defines = false;
  std::size_t per = 1;  // entries needed for each of the count
};
// The defining use of every count known so far, by name.
using CountTable = std::map<std::string, CountUse>;

// Checks the rules the component's type (and its base types) declare on their fields, and
// appends one problem line per broken rule, "PLACE.field: what is wrong", where PLACE is
// "FILE: PATH: Type". Fields in `unreadable` already have a problem of their own and are not
// reported twice. Lists that define or need a game-wide count are added to `counts`.
void CheckFieldRules(const Component& component, const TypeInfo& type, const std::string& place,
                     const std::set<std::string>& unreadable, std::vector<std::string>& problems,
                     std::vector<CountUse>& counts);

// Adds the counts that `uses` define to `table` (a count already there keeps its first
// definition), then returns a problem line for each use that needs more entries than its
// count has. Counts that nothing has defined yet are not checked.
std::vector<std::string> CheckCounts(const std::vector<CountUse>& uses, CountTable& table);

}  // namespace engine
