#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

#include "app/number_text.h"

namespace cakeparty {
namespace {

// A drag that does not say how long it takes.
constexpr double kDragSeconds = 0.5;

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

// What a command's parser found wrong with words that fit its shape: nothing, a word of the wrong
// kind (the line is told the command's usage), or a value out of its range (the message).
struct Fault {
  bool usage = false;
  std::string message;
  bool None() const { return !usage && message.empty(); }
};
const Fault kFine;
const Fault kUsage{true, ""};

// The words a line gives in place of a shape's names (TARGET, SECONDS, ...), in order.
using Args = std::vector<std::string>;

Fault Seconds(const std::string& word, ScriptCommand& cmd) {
  if (!ReadNumber(word, cmd.seconds) || cmd.seconds < 0 || cmd.seconds > kMaxScriptSeconds) {
    return {false, "expected a number of seconds from 0 to " +
                       std::to_string(static_cast<int>(kMaxScriptSeconds))};
  }
  cmd.has_seconds = true;
  return kFine;
}

Fault Wait(const Args& a, ScriptCommand& cmd) { return Seconds(a[0], cmd); }

Fault Coordinates(const Args& a, ScriptCommand& cmd) {
  // The pointer keeps floats: a larger number would not become one.
  constexpr double kLargest = std::numeric_limits<float>::max();
  double x, y;
  if (!ReadNumber(a[0], x) || !ReadNumber(a[1], y) || std::fabs(x) > kLargest ||
      std::fabs(y) > kLargest) {
    return {false, "expected world coordinates X Y, finite numbers"};
  }
  cmd.x = static_cast<float>(x);
  cmd.y = static_cast<float>(y);
  return kFine;
}

Fault Target(const Args& a, ScriptCommand& cmd) {
  cmd.target = a[0];
  return kFine;
}

Fault Drag(const Args& a, ScriptCommand& cmd) {
  cmd.target = a[0];
  cmd.other = a[1];
  if (a.size() == 3) return Seconds(a[2], cmd);
  cmd.seconds = kDragSeconds;
  return kFine;
}

Fault Hold(const Args& a, ScriptCommand& cmd) {
  cmd.target = a[0];
  cmd.other = a[1];
  return Seconds(a[2], cmd);
}

Fault Move(const Args& a, ScriptCommand& cmd) {
  Fault fault = Coordinates(a, cmd);
  if (!fault.None() || a.size() == 2) return fault;
  return Seconds(a[2], cmd);
}

Fault Screenshot(const Args& a, ScriptCommand& cmd) {
  if (a.size() == 2 && !ReadSize(a[1], cmd.width, cmd.height)) return kUsage;
  if (cmd.width > kMaxScreenshotSide || cmd.height > kMaxScreenshotSide ||
      static_cast<long long>(cmd.width) * cmd.height > kMaxScreenshotPixels) {
    const std::string side = std::to_string(kMaxScreenshotSide);
    return {false, "a screenshot is at most " + side + " pixels a side and " + side + "x" +
                       std::to_string(kMaxScreenshotPixels / kMaxScreenshotSide) +
                       " pixels in all"};
  }
  cmd.name = a[0];
  return kFine;
}

Fault Release(const Args&, ScriptCommand&) { return kFine; }

Fault Call(const Args& a, ScriptCommand& cmd) {
  cmd.target = a[0];
  cmd.name = a[1];
  // A string argument may hold spaces: it is the rest of the line.
  for (std::size_t i = 2; i < a.size(); ++i) cmd.arg += (i > 2 ? " " : "") + a[i];
  cmd.has_arg = a.size() > 2;
  return kFine;
}

Fault Key(const Args&, ScriptCommand& cmd) {
  cmd.name = "back";
  return kFine;
}

Fault Pref(const Args& a, ScriptCommand& cmd) {
  if (!ReadWholeNumber(a[1], cmd.value)) return kUsage;
  cmd.name = a[0];
  return kFine;
}

Fault ExpectScene(const Args& a, ScriptCommand& cmd) {
  cmd.name = a[0];
  if (a.size() == 2) return Seconds(a[1], cmd);
  return kFine;
}

const std::string kWholeNumber = "a whole number from " +
                                 std::to_string(std::numeric_limits<int>::min()) + " to " +
                                 std::to_string(std::numeric_limits<int>::max());

// Every command: its word (two for an expectation), the shape of what follows it (NAMES are
// the words a line gives, lower-case words are written as they stand, [...] may be left off
// at the end), and its parser, which reads the words given for the names.
struct Command {
  std::string word;
  std::string shape;
  ScriptCommand::Kind kind;
  Fault (*parse)(const Args&, ScriptCommand&);
  std::string note = "";  // told after the usage
  bool rest = false;      // the last name takes the rest of the line, spaces and all
};

using Kind = ScriptCommand::Kind;
const std::vector<Command> kCommands = {
    {"wait", "SECONDS", Kind::kWait, Wait},
    {"tap", "TARGET", Kind::kTap, Target},
    {"drag", "TARGET to TARGET [over SECONDS]", Kind::kDrag, Drag},
    {"hold", "TARGET on TARGET for SECONDS", Kind::kHold, Hold},
    {"press", "X Y", Kind::kPress, Coordinates},
    {"move", "X Y [over SECONDS]", Kind::kMove, Move},
    {"release", "", Kind::kRelease, Release},
    {"screenshot", "FILE [WIDTHxHEIGHT]", Kind::kScreenshot, Screenshot},
    {"inspect", "TARGET", Kind::kInspect, Target},
    {"call", "TARGET OPERATION [ARG]", Kind::kCall, Call, "", true},
    {"key", "back", Kind::kKey, Key},
    {"set-pref", "KEY VALUE", Kind::kSetPref, Pref, kWholeNumber},
    {"expect scene", "NAME [within SECONDS]", Kind::kExpectScene, ExpectScene},
    {"expect active", "TARGET", Kind::kExpectActive, Target},
    {"expect inactive", "TARGET", Kind::kExpectInactive, Target},
    {"expect pref", "KEY VALUE", Kind::kExpectPref, Pref, kWholeNumber},
};

// A word of a shape that a line gives, rather than writes as it stands.
bool IsName(const std::string& word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The words of `given` that stand for the shape's names, or nothing if they do not fit it.
std::optional<Args> Fit(const Command& command, const std::vector<std::string>& given) {
  const std::size_t required = Words(command.shape.substr(0, command.shape.find('['))).size();
  std::string plain = command.shape;
  std::erase(plain, '[');
  std::erase(plain, ']');
  const std::vector<std::string> shape = Words(plain);
  const bool fits = given.size() == required || given.size() == shape.size() ||
                    (command.rest && given.size() > shape.size());
  if (!fits) return std::nullopt;
  Args args;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i >= shape.size() || IsName(shape[i])) {
      args.push_back(given[i]);
    } else if (given[i] != shape[i]) {
      return std::nullopt;
    }
  }
  return args;
}

std::string Join(const std::vector<std::string>& words, const std::string& between) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : between) + word;
  return joined;
}

std::string Usage(const Command& command) {
  std::string usage = "usage: " + command.word;
  if (!command.shape.empty()) usage += " " + command.shape;
  if (!command.note.empty()) usage += " (" + command.note + ")";
  return usage;
}

// Parses the words of one line into `cmd`; returns an error message or "".
std::string ParseLine(const std::vector<std::string>& w, ScriptCommand& cmd) {
  std::vector<std::string> expectations;  // the second words after "expect", to name them
  for (const Command& command : kCommands) {
    const std::vector<std::string> word = Words(command.word);
    if (word.size() == 2 && word[0] == w[0]) expectations.push_back(word[1]);
    if (w.size() < word.size() || !std::equal(word.begin(), word.end(), w.begin())) continue;
    cmd.kind = command.kind;
    std::optional<Args> args =
        Fit(command, std::vector<std::string>(w.begin() + word.size(), w.end()));
    if (!args) return Usage(command);
    Fault fault = command.parse(*args, cmd);
    return fault.usage ? Usage(command) : fault.message;
  }
  if (expectations.empty()) return "unknown command \"" + w[0] + "\"";
  if (w.size() < 2) return "usage: " + w[0] + " " + Join(expectations, "|") + " ...";
  return "unknown expectation \"" + w[1] + "\" (" + Join(expectations, ", ") + ")";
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
