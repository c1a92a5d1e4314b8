#include "app/trace_line.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "platform/core/type_registry.h"

namespace cakeparty {
namespace {

constexpr std::array<std::string_view, 2> kLastFields = {"volume", "mute"};

// Numbers that were floats before they became JSON doubles print as those floats.
nlohmann::ordered_json Clean(const nlohmann::ordered_json& value) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    const float f = static_cast<float>(d);
    return static_cast<double>(f) == d ? engine::NumberJson(f) : engine::NumberJson(d);
  }
  if (value.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& item : value) out.push_back(Clean(item));
    return out;
  }
  if (value.is_object()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, item] : value.items()) out[key] = Clean(item);
    return out;
  }
  return value;
}

// Text from outside the game (a script line, a file's name, the bytes a broken file quotes in
// its error) may not be UTF-8: each bad byte prints as U+FFFD rather than ending the run.
std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string TraceLine(double t, const nlohmann::ordered_json& event) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", t);
  std::string line = std::string("{\"t\":") + time + ",\"event\":" + Dump(event["event"]);
  for (const auto& [key, value] : event.items()) {
    if (key != "event") line += "," + Dump(key) + ":" + Dump(Clean(value));
  }
  return line + "}";
}

nlohmann::ordered_json PrintOrder(const nlohmann::json& event) {
  nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.items()) {
    bool last = false;
    for (std::string_view late : kLastFields) last = last || key == late;
    if (!last) ordered[key] = value;
  }
  for (std::string_view late : kLastFields) {
    auto it = event.find(std::string(late));
    if (it != event.end()) ordered[std::string(late)] = *it;
  }
  return ordered;
}

}  // namespace cakeparty
