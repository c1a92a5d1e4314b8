#include "platform/assets/json_file.h"

#include <algorithm>

#include "platform/assets/asset_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// nlohmann's message, less its "[json.exception...] parse error at ...: " preamble.
std::string Reason(const std::string& what) {
  std::size_t at = what.find("parse error");
  std::size_t colon = at == std::string::npos ? at : what.find(": ", at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// "line L, column C (byte B)" for the character at `byte` (counted from 1, as nlohmann does).
std::string Place(const std::string& text, std::size_t byte) {
  std::size_t end = std::min<std::size_t>(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1 + std::count(text.begin(), text.begin() + end, '\n');
  std::size_t line_start = text.rfind('\n', end == 0 ? 0 : end - 1);
  std::size_t column = line_start == std::string::npos || end == 0 ? end + 1 : end - line_start;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
         std::to_string(byte) + ")";
}

// The byte (from 1) of the bracket that opens a level deeper than kMaxJsonDepth, or 0. Cheap
// enough to run before every parse, and it spares the parser building a value of a million
// levels from a file of brackets.
std::size_t TooDeepAt(const std::string& text) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return 0;
}

// Builds the value as json::parse does, but keeps where the text went wrong instead of
// throwing: a number beyond a double's range is reported with no place in its exception.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    failed = true;
    byte = position;
    const std::string what = e.what();
    if (e.id == kNumberOverflow) {
      // Placed at the number's first character; `position` is its last.
      byte = position >= token.size() ? position - token.size() + 1 : position;
      reason = what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2);
    } else {
      reason = Reason(what);
    }
    return false;
  }

  // nlohmann's id for a number beyond a double's range, such as 1e400.
  static constexpr int kNumberOverflow = 406;

  bool failed = false;
  std::size_t byte = 0;
  std::string reason;
};

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::string error;
  return ReadRegularFile(path, error);
}

std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error) {
  if (std::size_t deep = TooDeepAt(text)) {
    error = "not valid JSON at " + Place(text, deep) + ": lists and objects nest deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  Json value;
  PlacedDomParser parser(value, /*allow_exceptions_=*/false);
  if (!Json::sax_parse(text, &parser) || parser.failed) {
    error = "not valid JSON at " + Place(text, parser.byte) + ": " + parser.reason;
    return std::nullopt;
  }
  return value;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const std::string& folder,
                                           std::string& error) {
  std::optional<std::string> text = ReadAssetFile(path, folder, error);
  if (!text) return std::nullopt;
  return ParseJsonText(*text, error);
}

}  // namespace engine
