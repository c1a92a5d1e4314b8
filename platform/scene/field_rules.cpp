/*
 * Checks a component's values against the rules its type declares, adding a line of text for each
 * broken rule and carrying on with the rest. CheckFieldRules sees one component at a time, so it
 * can judge a list against a fixed minimum or another list of the same component. Lengths that
 * matter across components are only recorded there, as CountUse entries. CheckCounts then compares
 * those entries with a table that the caller owns.
 */
#include "platform/scene/field_rules.h"

#include "platform/core/type_registry.h"
#include "platform/system/app_services.h"

namespace engine {
namespace {

std::string Items(std::size_t n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }

// What is wrong with an address field's value, or "" if nothing is. A file: address is not
// for scenes: the game's own pages move with its install folder, and it finds them itself.
std::string AddressProblem(const nlohmann::json& value) {
  if (!value.is_string()) return "";
  const std::string& address = value.get_ref<const std::string&>();
  if (address.empty() || AppServices::IsWebAddress(address)) return "";
  if (address.size() > AppServices::kLongestAddress) {
    return "an address of " + std::to_string(address.size()) +
           " characters; the game opens none longer than " +
           std::to_string(AppServices::kLongestAddress);
  }
  // The replace handler puts a replacement character where the text is not valid UTF-8; with the
  // default handler dump would throw on it.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
         " is not an address the game opens (an https: address, or empty for the game's own)";
}

}  // namespace

void CheckFieldRules(const Component& component, const TypeInfo& type, const std::string& place,
                     const std::set<std::string>& unreadable, std::vector<std::string>& problems,
                     std::vector<CountUse>& counts) {
  auto problem = [&](const FieldInfo& field, const std::string& what) {
    problems.push_back(place + "." + field.name + ": " + what);
  };
  // Gives no value if the named field is unknown or is not a list; the length rules below then
  // skip that name instead of taking its length as 0.
  auto size_of = [&](const std::string& name) -> std::optional<std::size_t> {
    const FieldInfo* other = type.FindField(name);
    if (!other || !other->shape.size) return std::nullopt;
    return other->shape.size(component);
  };
  for (const TypeInfo* t = &type; t; t = t->base) {
    for (const FieldInfo& field : t->fields) {
      if (unreadable.count(field.name)) continue;
      const FieldRules& rules = field.rules;
      const bool list = static_cast<bool>(field.shape.size);
      const std::size_t size = list ? field.shape.size(component) : 0;
      if (rules.required && field.shape.unset) {
        // The indexes of the unset entries; for a single field, a non-empty result means the field
        // itself is unset. A list that returns 0 and 2 gets two lines, one for item 0 and one for
        // item 2.
        std::vector<std::size_t> unset = field.shape.unset(component);
        if (!list && !unset.empty()) {
          problem(field, "required, but not set (the component uses it)");
        }
        for (std::size_t i : list ? unset : std::vector<std::size_t>{}) {
          problem(field, "item " + std::to_string(i) + " is required, but not set");
        }
      }
      if (size < rules.min_items) {
        problem(field,
                "holds " + Items(size) + ", needs at least " + std::to_string(rules.min_items));
      }
      for (const std::string& other : rules.at_least_as_long_as) {
        // With 3 entries in the other list, 2 here break this rule and 4 pass; as_long_as below
        // refuses both.
        if (auto other_size = size_of(other); other_size && size < *other_size) {
          problem(field, "holds " + Items(size) + ", needs one for each of the " +
                             Items(*other_size) + " of " + other);
        }
      }
      for (const std::string& other : rules.as_long_as) {
        if (auto other_size = size_of(other); other_size && size != *other_size) {
          problem(field, "holds " + Items(size) + ", needs exactly as many as " + other + " (" +
                             std::to_string(*other_size) + ")");
        }
      }
      if (rules.address && field.write) {
        if (std::string what = AddressProblem(field.write(component)); !what.empty()) {
          problem(field, what);
        }
      }
      if (!rules.defines_count.empty()) {
        counts.push_back({rules.defines_count, size, place + "." + field.name, true});
      }
      if (!rules.at_least_count.empty()) {
        counts.push_back(
            {rules.at_least_count, size, place + "." + field.name, false, rules.per_count});
      }
    }
  }
}

std::vector<std::string> CheckCounts(const std::vector<CountUse>& uses, CountTable& table) {
  // All definitions go in first, so a need that stands before its definition in uses is still
  // checked.
  for (const CountUse& use : uses) {
    if (use.defines) table.emplace(use.count, use);
  }
  std::vector<std::string> problems;
  for (const CountUse& use : uses) {
    if (use.defines) continue;
    auto it = table.find(use.count);
    // A count of 4 with per at 2 needs 8 entries: 7 are reported, 8 or more pass.
    if (it == table.end() || use.size >= use.per * it->second.size) continue;
    const std::string each = use.per == 1 ? "one" : std::to_string(use.per);
    problems.push_back(use.place + ": holds " + Items(use.size) + ", needs " + each +
                       " for each of the " + std::to_string(it->second.size) + " " + use.count +
                       " (" + it->second.place + ")");
  }
  return problems;
}

}  // namespace engine
