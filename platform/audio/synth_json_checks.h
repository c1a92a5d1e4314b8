#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

std::string JoinPath(const std::string& path, std::string_view key);
std::string IndexPath(const std::string& path, size_t index);
std::string FormatNumber(double value);

// Collects readable errors while reading a description, so one pass tells the author about every
// problem instead of the first one only.
class JsonChecker {
 public:
  explicit JsonChecker(std::vector<std::string>& errors) : errors_(errors) {}

  void Error(const std::string& path, const std::string& message);

  // False when `value` is not an object; each key outside `allowed` is reported.
  bool CheckObject(const nlohmann::json& value, const std::string& path,
                   std::initializer_list<std::string_view> allowed);

  // Absent keys give nullopt silently; present but wrong ones give nullopt and an error.
  std::optional<double> Number(const nlohmann::json& object, std::string_view key,
                               const std::string& path, double min, double max,
                               std::string_view unit = "");
  std::optional<long long> Integer(const nlohmann::json& object, std::string_view key,
                                   const std::string& path, long long min, long long max);
  std::optional<bool> Bool(const nlohmann::json& object, std::string_view key,
                           const std::string& path);
  std::optional<std::string> String(const nlohmann::json& object, std::string_view key,
                                    const std::string& path);

  size_t error_count() const { return errors_.size(); }

 private:
  std::vector<std::string>& errors_;
};

}  // namespace engine::audio
