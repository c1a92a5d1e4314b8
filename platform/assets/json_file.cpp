#include "platform/assets/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// nlohmann's message, less its "[json.exception...] parse error at ...: " preamble.
std::string Reason(const nlohmann::json::parse_error& e) {
  std::string what = e.what();
  std::size_t at = what.find("parse error");
  std::size_t colon = at == std::string::npos ? at : what.find(": ", at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // `byte` counts the characters read, the offending one included.
    std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    std::size_t line = 1 + std::count(text.begin(), text.begin() + end, '\n');
    std::size_t line_start = text.rfind('\n', end == 0 ? 0 : end - 1);
    std::size_t column = line_start == std::string::npos || end == 0 ? end + 1 : end - line_start;
    error = "not valid JSON at line " + std::to_string(line) + ", column " +
            std::to_string(column) + " (byte " + std::to_string(e.byte) + "): " + Reason(e);
    return std::nullopt;
  }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return ParseJsonText(*text, error);
}

}  // namespace engine
