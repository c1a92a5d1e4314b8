#include "app/script.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "app/number_text.h"

namespace cakeparty {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// How many bytes the UTF-8 sequence that starts at `i` has, or 0 if none starts there. Overlong
// forms, surrogates and code points above U+10FFFF are not valid UTF-8, so they count as none.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // what the second byte may be
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// "" for valid UTF-8; else the error, with the line shown and its bad bytes written as \xFF.
// Every name a line can mean is UTF-8, and the trace that quotes the line is JSON.
std::string Utf8Error(const std::string& text) {
  std::string shown;
  bool bad = false;
  for (std::size_t i = 0; i < text.size();) {
    if (std::size_t length = Utf8Length(text, i)) {
      shown += text.substr(i, length);
      i += length;
      continue;
    }
    bad = true;
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
    shown += escaped;
    ++i;
  }
  return bad ? "not UTF-8 text: " + shown : "";
}

// Parses the words of one line into `cmd`; returns an error message or "".
std::string ParseLine(const std::vector<std::string>& w, ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  const std::string& verb = w[0];
  auto seconds_at = [&](std::size_t i) -> std::string {
    if (i >= w.size() || !ReadNumber(w[i], cmd.seconds) || cmd.seconds < 0 ||
        cmd.seconds > kMaxScriptSeconds) {
      return "expected a number of seconds from 0 to " +
             std::to_string(static_cast<int>(kMaxScriptSeconds));
    }
    cmd.has_seconds = true;
    return "";
  };

  if (verb == "wait") {
    cmd.kind = Kind::kWait;
    if (w.size() != 2) return "usage: wait SECONDS";
    return seconds_at(1);
  }
  if (verb == "tap") {
    cmd.kind = Kind::kTap;
    if (w.size() != 2) return "usage: tap TARGET";
    cmd.target = w[1];
    return "";
  }
  if (verb == "drag") {
    cmd.kind = Kind::kDrag;
    if (!(w.size() == 4 || w.size() == 6) || w[2] != "to" || (w.size() == 6 && w[4] != "over")) {
      return "usage: drag TARGET to TARGET [over SECONDS]";
    }
    cmd.target = w[1];
    cmd.other = w[3];
    if (w.size() == 6) return seconds_at(5);
    cmd.seconds = 0.5;
    return "";
  }
  if (verb == "hold") {
    cmd.kind = Kind::kHold;
    if (w.size() != 6 || w[2] != "on" || w[4] != "for") {
      return "usage: hold TARGET on TARGET for SECONDS";
    }
    cmd.target = w[1];
    cmd.other = w[3];
    return seconds_at(5);
  }
  if (verb == "press" || verb == "move") {
    cmd.kind = verb == "press" ? Kind::kPress : Kind::kMove;
    double x, y;
    bool over = verb == "move" && w.size() == 5 && w[3] == "over";
    if (!(w.size() == 3 || over)) {
      return verb == "press" ? "usage: press X Y" : "usage: move X Y [over SECONDS]";
    }
    // The pointer keeps floats: a larger number would not become one.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (!ReadNumber(w[1], x) || !ReadNumber(w[2], y) || std::fabs(x) > kLargest ||
        std::fabs(y) > kLargest) {
      return "expected world coordinates X Y, finite numbers";
    }
    cmd.x = static_cast<float>(x);
    cmd.y = static_cast<float>(y);
    if (over) return seconds_at(4);
    return "";
  }
  if (verb == "release") {
    cmd.kind = Kind::kRelease;
    return w.size() == 1 ? "" : "usage: release";
  }
  if (verb == "screenshot") {
    cmd.kind = Kind::kScreenshot;
    if (w.size() != 2 && w.size() != 3) return "usage: screenshot FILE [WIDTHxHEIGHT]";
    if (w.size() == 3 && !ReadSize(w[2], cmd.width, cmd.height)) {
      return "usage: screenshot FILE [WIDTHxHEIGHT]";
    }
    if (cmd.width > kMaxScreenshotSide || cmd.height > kMaxScreenshotSide ||
        static_cast<long long>(cmd.width) * cmd.height > kMaxScreenshotPixels) {
      return "a screenshot is at most 8192 pixels a side and 8192x4608 pixels in all";
    }
    cmd.name = w[1];
    return "";
  }
  if (verb == "inspect") {
    cmd.kind = Kind::kInspect;
    if (w.size() != 2) return "usage: inspect TARGET";
    cmd.target = w[1];
    return "";
  }
  if (verb == "call") {
    cmd.kind = Kind::kCall;
    if (w.size() < 3) return "usage: call TARGET OPERATION [ARG]";
    cmd.target = w[1];
    cmd.name = w[2];
    // A string argument may hold spaces: it is the rest of the line.
    for (std::size_t i = 3; i < w.size(); ++i) cmd.arg += (i > 3 ? " " : "") + w[i];
    cmd.has_arg = w.size() > 3;
    return "";
  }
  if (verb == "key") {
    cmd.kind = Kind::kKey;
    if (w.size() != 2 || w[1] != "back") return "usage: key back";
    cmd.name = w[1];
    return "";
  }
  if (verb == "set-pref") {
    cmd.kind = Kind::kSetPref;
    if (w.size() != 3 || !ReadWholeNumber(w[2], cmd.value)) {
      return "usage: set-pref KEY VALUE (a whole number from -2147483648 to 2147483647)";
    }
    cmd.name = w[1];
    return "";
  }
  if (verb == "expect") {
    if (w.size() < 2) return "usage: expect scene|active|inactive|pref ...";
    const std::string& what = w[1];
    if (what == "scene") {
      cmd.kind = Kind::kExpectScene;
      if (!(w.size() == 3 || (w.size() == 5 && w[3] == "within"))) {
        return "usage: expect scene NAME [within SECONDS]";
      }
      cmd.name = w[2];
      if (w.size() == 5) return seconds_at(4);
      return "";
    }
    if (what == "active" || what == "inactive") {
      cmd.kind = what == "active" ? Kind::kExpectActive : Kind::kExpectInactive;
      if (w.size() != 3) return "usage: expect " + what + " TARGET";
      cmd.target = w[2];
      return "";
    }
    if (what == "pref") {
      cmd.kind = Kind::kExpectPref;
      if (w.size() != 4 || !ReadWholeNumber(w[3], cmd.value)) {
        return "usage: expect pref KEY VALUE (a whole number from -2147483648 to 2147483647)";
      }
      cmd.name = w[2];
      return "";
    }
    return "unknown expectation \"" + what + "\" (scene, active, inactive, pref)";
  }
  return "unknown command \"" + verb + "\"";
}

}  // namespace

ParsedScript ParseScript(const std::string& text) {
  ParsedScript script;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "#Operation" targets start with '#' too, so a comment is a '#' that starts the line or
    // is followed by a space (or ends the line).
    std::size_t hash = std::string::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#' &&
          (i == 0 || (i + 1 < line.size() && line[i + 1] == ' ') || i + 1 == line.size())) {
        hash = i;
        break;
      }
    }
    std::string code = line.substr(0, hash);
    std::vector<std::string> words = Words(code);
    if (words.empty()) continue;
    ScriptCommand cmd;
    cmd.line = number;
    std::size_t first = code.find_first_not_of(" \t");
    std::size_t last = code.find_last_not_of(" \t");
    cmd.text = code.substr(first, last - first + 1);
    if (std::string bad = Utf8Error(cmd.text); !bad.empty()) {
      script.errors.push_back("line " + std::to_string(number) + ": " + bad);
      continue;
    }
    std::string error = ParseLine(words, cmd);
    if (!error.empty()) {
      script.errors.push_back("line " + std::to_string(number) + ": " + error + ": " + cmd.text);
    } else {
      script.commands.push_back(std::move(cmd));
    }
  }
  return script;
}

}  // namespace cakeparty
