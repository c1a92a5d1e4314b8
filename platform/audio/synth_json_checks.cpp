/*
 * Reads typed values out of JSON and gathers readable complaints instead of stopping at the first.
 * The typed readers share one contract: a missing key gives nullopt silently, so the caller can
 * keep its default, while a wrong type or range gives nullopt and adds an error. Each message
 * begins with a path built by JoinPath and IndexPath, such as layers[2].gain.
 */
#include "platform/audio/synth_json_checks.h"

#include <cmath>
#include <sstream>

namespace engine::audio {
namespace {

// Longest piece of an offending value quoted in a message, so a whole array put in the wrong place
// doesn't flood it.
constexpr size_t kMaxShownValue = 40;

std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue) + "...";
  return text;
}

// Null both for a missing key and for a parent that isn't an object. The latter adds no error
// here, as CheckObject is what reports it.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::string JoinPath(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string IndexPath(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Default stream formatting gives up to six significant digits without trailing zeros: 1200 and
// 0.1, where std::to_string would write 1200.000000.
std::string FormatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void JsonChecker::Error(const std::string& path, const std::string& message) {
  // The root value has an empty path, so its messages start with "description" instead.
  errors_.push_back((path.empty() ? std::string("description") : path) + ": " + message);
}

bool JsonChecker::CheckObject(const nlohmann::json& value, const std::string& path,
                              std::initializer_list<std::string_view> allowed) {
  if (!value.is_object()) {
    Error(path, "must be a JSON object, got " + Shown(value));
    return false;
  }
  std::string allowed_list;
  for (std::string_view key : allowed) {
    if (!allowed_list.empty()) allowed_list += ", ";
    allowed_list += key;
  }
  // An unknown key is reported but the result stays true, so the caller can go on to check the
  // other keys and one misspelling doesn't hide further mistakes.
  for (auto it = value.begin(); it != value.end(); ++it) {
    bool known = false;
    for (std::string_view key : allowed) known = known || it.key() == key;
    if (!known) Error(JoinPath(path, it.key()), "unknown key (known here: " + allowed_list + ")");
  }
  return true;
}

std::optional<double> JsonChecker::Number(const nlohmann::json& object, std::string_view key,
                                          const std::string& path, double min, double max,
                                          std::string_view unit) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  // A value that isn't a number becomes NAN, so one test covers both wrong type and wrong range.
  // The isfinite check is essential, because NAN compares false against both limits.
  const double number = value->is_number() ? value->get<double>() : NAN;
  if (!std::isfinite(number) || number < min || number > max) {
    std::string expected =
        "must be a number from " + FormatNumber(min) + " to " + FormatNumber(max);
    if (!unit.empty()) expected += " (" + std::string(unit) + ")";
    Error(JoinPath(path, key), expected + ", got " + Shown(*value));
    return std::nullopt;
  }
  return number;
}

std::optional<long long> JsonChecker::Integer(const nlohmann::json& object, std::string_view key,
                                              const std::string& path, long long min,
                                              long long max) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  // A float with no fraction counts as whole: 3.0 is accepted as 3, while 3.5 is an error.
  const bool whole = value->is_number_integer() ||
                     (value->is_number_float() && std::isfinite(value->get<double>()) &&
                      std::floor(value->get<double>()) == value->get<double>());
  const double number = whole ? value->get<double>() : NAN;
  if (!whole || number < static_cast<double>(min) || number > static_cast<double>(max)) {
    Error(JoinPath(path, key), "must be a whole number from " + std::to_string(min) + " to " +
                                   std::to_string(max) + ", got " + Shown(*value));
    return std::nullopt;
  }
  // Unsigned integers are read directly, since a double holds every whole number exactly only up
  // to 2^53 and a larger one could come back changed.
  return value->is_number_unsigned() ? static_cast<long long>(value->get<uint64_t>())
                                     : static_cast<long long>(number);
}

std::optional<bool> JsonChecker::Bool(const nlohmann::json& object, std::string_view key,
                                      const std::string& path) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  // No conversion is made: 0, 1 and "true" are all errors.
  if (!value->is_boolean()) {
    Error(JoinPath(path, key), "must be true or false, got " + Shown(*value));
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<std::string> JsonChecker::String(const nlohmann::json& object, std::string_view key,
                                               const std::string& path) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    Error(JoinPath(path, key), "must be a string, got " + Shown(*value));
    return std::nullopt;
  }
  return value->get<std::string>();
}

}  // namespace engine::audio
