#include "platform/scene/scene_format.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/assets/json_file.h"

namespace engine {
namespace {

// Ordered, so that the author's key order survives.
using Json = nlohmann::ordered_json;

// Where the parser is, to name the object that repeats a key.
struct Frame {
  bool is_object = false;
  std::set<std::string> keys;
  std::string key;          // the member being read, in an object
  std::size_t element = 0;  // elements started so far, in an array
};

std::string PathOf(const std::vector<Frame>& frames) {
  std::string path;
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    const Frame& f = frames[i];
    if (f.is_object) {
      path += (path.empty() ? "" : ".") + f.key;
    } else {
      path += "[" + std::to_string(f.element - 1) + "]";
    }
  }
  return path.empty() ? "the file" : path;
}

// Parses keeping key order. nlohmann keeps only the last of a repeated key, which would
// silently drop what the author wrote first, so a repeated key is refused instead.
std::optional<Json> Parse(const std::string& text, std::string& error) {
  // Too deep to print, a number beyond a double, bad syntax: refused as the loader refuses it.
  if (!ParseJsonText(text, error)) return std::nullopt;
  std::vector<Frame> frames;
  std::string repeated;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    bool starts_value =
        event == Event::value || event == Event::object_start || event == Event::array_start;
    if (starts_value && !frames.empty() && !frames.back().is_object) ++frames.back().element;
    if (event == Event::object_start || event == Event::array_start) {
      frames.push_back({event == Event::object_start, {}, {}, 0});
    } else if (event == Event::object_end || event == Event::array_end) {
      frames.pop_back();
    } else if (event == Event::key) {
      Frame& object = frames.back();
      object.key = parsed.get<std::string>();
      if (!object.keys.insert(object.key).second && repeated.empty()) {
        repeated = "the key \"" + object.key + "\" is given twice in " + PathOf(frames);
      }
    }
    return true;
  };
  try {
    Json json = Json::parse(text, watch);
    if (!repeated.empty()) {
      error = repeated;
      return std::nullopt;
    }
    return json;
  } catch (const Json::parse_error&) {
    // The same text fails the same way there, which words the place as the loader does.
    ParseJsonText(text, error);
    return std::nullopt;
  } catch (const Json::out_of_range& e) {
    // A number beyond a double, such as 1e400: nlohmann words it well, after its tag.
    const std::string what = e.what();
    error = what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2);
    return std::nullopt;
  }
}

// Columns on screen: UTF-8 continuation bytes take none.
std::size_t Columns(const std::string& line) {
  return std::count_if(line.begin(), line.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

bool ListsObjects(const std::string& key) { return key == "objects" || key == "children"; }

// `listed`: for an object, that it is an element of an "objects" or "children" list; for an
// array, that its elements are.
bool IsSceneObject(const Json& value, bool listed) {
  return listed && value.is_object() && (value.contains("name") || value.contains("prefab"));
}

std::string Scalar(const Json& value) { return value.dump(-1, ' ', false); }

std::string Key(const std::string& key) { return Json(key).dump(-1, ' ', false) + ": "; }

class Printer {
 public:
  std::string Print(const Json& root) {
    Emit(root, 0, "", "", false);
    return std::move(out_);
  }

 private:
  // The value on one line; nullopt if it holds a scene object, which is never on one line.
  std::optional<std::string> Flat(const Json& value, bool listed) {
    if (IsSceneObject(value, listed)) return std::nullopt;
    if (value.is_object()) {
      std::string text = "{";
      for (const auto& [key, member] : value.items()) {
        std::optional<std::string> flat = Flat(member, ListsObjects(key));
        if (!flat) return std::nullopt;
        text += (text.size() > 1 ? ", " : "") + Key(key) + *flat;
      }
      return text + "}";
    }
    if (value.is_array()) {
      std::string text = "[";
      for (const Json& element : value) {
        std::optional<std::string> flat = Flat(element, listed);
        if (!flat) return std::nullopt;
        text += (text.size() > 1 ? ", " : "") + *flat;
      }
      return text + "]";
    }
    return Scalar(value);
  }

  void Line(std::size_t indent, const std::string& text) {
    out_ += std::string(indent, ' ') + text + "\n";
  }

  // One value at `indent`, after `prefix` (its key) and before `suffix` (its comma).
  void Emit(const Json& value, std::size_t indent, const std::string& prefix,
            const std::string& suffix, bool listed) {
    if (!value.is_structured() || value.empty()) {
      return Line(indent, prefix + Scalar(value) + suffix);
    }
    std::optional<std::string> flat = Flat(value, listed);
    if (flat && indent + Columns(prefix + *flat + suffix) <= kSceneFormatColumns) {
      return Line(indent, prefix + *flat + suffix);
    }
    if (value.is_object()) {
      Line(indent, prefix + "{");
      std::size_t left = value.size();
      for (const auto& [key, member] : value.items()) {
        Emit(member, indent + 2, Key(key), --left ? "," : "", ListsObjects(key));
      }
      return Line(indent, "}" + suffix);
    }
    Line(indent, prefix + "[");
    bool numbers =
        std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_number(); });
    if (numbers) {
      Wrap(value, indent + 2);
    } else {
      std::size_t left = value.size();
      for (const Json& element : value) Emit(element, indent + 2, "", --left ? "," : "", listed);
    }
    Line(indent, "]" + suffix);
  }

  // Numbers fill each line, as many as fit.
  void Wrap(const Json& numbers, std::size_t indent) {
    std::string line;
    std::size_t left = numbers.size();
    for (const Json& number : numbers) {
      std::string item = Scalar(number) + (--left ? "," : "");
      if (!line.empty() && indent + Columns(line + " " + item) > kSceneFormatColumns) {
        Line(indent, line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + item;
    }
    Line(indent, line);
  }

  std::string out_;
};

}  // namespace

std::optional<std::string> FormatSceneText(const std::string& text, std::string& error) {
  std::optional<Json> json = Parse(text, error);
  if (!json) return std::nullopt;
  return Printer().Print(*json);
}

}  // namespace engine
