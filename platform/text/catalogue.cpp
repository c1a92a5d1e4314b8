/*
 * Turns gettext text into key lookups with a fallback, and works out which language to use. Load
 * parses the English file and the chosen one and passes both lists to SetEntries, which fills the
 * two maps that Text and Format read. CatalogueLanguages and LanguagesFromEnvironment produce the
 * two lists of codes that ChooseLanguage can match. Faults in a catalogue come back as strings,
 * and the lookups work even after a failed load.
 */
#include "platform/text/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace engine {
namespace {

constexpr const char* kExtension = ".po";

// The text of one quoted string that fills the rest of `rest`, or false with `why`.
bool Unquote(const std::string& rest, std::string& out, std::string& why) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
    why = "expected a string in double quotes";
    return false;
  }
  out.clear();
  for (std::size_t i = 1; i + 1 < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') {
      why = "a double quote inside a string must be written \\\"";
      return false;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // At size - 2 the backslash has only the closing quote after it. In "a\" (4 characters) it
    // stands at index 2, and 2 + 2 >= 4 is a fault.
    if (i + 2 >= rest.size()) {
      why = "a string ends in a lone backslash";
      return false;
    }
    // Stepping over the escaped character here keeps it from being read again: two backslashes and
    // an n give a backslash and an n, not a newline.
    switch (rest[++i]) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      default:
        why = std::string("unknown escape \\") + rest[i];
        return false;
    }
  }
  return true;
}

std::string Trim(const std::string& s) {
  // Trimming \r lets files with Windows line ends read like the others.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// "pt-BR.UTF-8@euro" -> "pt_BR".
std::string Normalise(std::string code) {
  code = code.substr(0, code.find_first_of(".@"));
  std::replace(code.begin(), code.end(), '-', '_');
  return code;
}

}  // namespace

// Reads line by line, with `part` telling which string a continuation line extends. An entry stays
// open until a blank line, a comment, the next msgid or the end of the text closes it through
// `finish`.
PoFile ParsePo(const std::string& contents, const std::string& file_name) {
  PoFile file;
  enum class Part { kNone, kId, kText } part = Part::kNone;
  CatalogueEntry entry;
  bool had_header = false;
  std::set<std::string> keys;
  int line_number = 0;
  // Drops the entries read so far, so a result with an error has none. `finish` ignores the
  // returned copy, and its callers return `file` itself.
  auto fail = [&](int line, const std::string& why) {
    file.entries.clear();
    file.error = file_name + ":" + std::to_string(line) + ": " + why;
    return file;
  };
  // Ends the entry being read; false (with the fault set) if it is not one the game takes.
  auto finish = [&]() -> bool {
    if (part == Part::kNone) return true;
    if (part == Part::kId) {
      fail(entry.line, "msgid \"" + entry.key + "\" has no msgstr");
      return false;
    }
    part = Part::kNone;
    // Tested when the entry closes, not at its msgid line, because a long key may begin with msgid
    // "" and continue on the lines below. The header's own text is not kept.
    if (entry.key.empty()) {
      if (had_header || !file.entries.empty()) {
        fail(entry.line, "only the first entry may have an empty msgid (the header)");
        return false;
      }
      had_header = true;
      return true;
    }
    if (!keys.insert(entry.key).second) {
      fail(entry.line, "msgid \"" + entry.key + "\" is there twice");
      return false;
    }
    file.entries.push_back(entry);
    return true;
  };

  std::istringstream in(contents);
  std::string raw;
  while (std::getline(in, raw)) {
    ++line_number;
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') {
      // A blank line or comment closes the entry, so one between a msgid and its msgstr is a
      // fault.
      if (!finish()) return file;
      continue;
    }
    std::string why, text;
    if (line.front() == '"') {
      if (part == Part::kNone) return fail(line_number, "a string outside any msgid or msgstr");
      // Read into `text` first, since Unquote clears its output and would lose the part already
      // gathered.
      if (!Unquote(line, text, why)) return fail(line_number, why);
      (part == Part::kId ? entry.key : entry.text) += text;
      continue;
    }
    // A space or tab must follow the keyword: msgid"x" is one word and falls through to the last
    // branch.
    const std::string word = line.substr(0, line.find_first_of(" \t"));
    const std::string rest = Trim(line.substr(word.size()));
    if (word == "msgid") {
      // The previous entry must be stored before `entry` is overwritten.
      if (!finish()) return file;
      if (!Unquote(rest, text, why)) return fail(line_number, why);
      entry = CatalogueEntry{text, {}, line_number};
      part = Part::kId;
    } else if (word == "msgstr") {
      // This also catches a second msgstr for the same msgid, as `part` is kText by then.
      if (part != Part::kId) return fail(line_number, "msgstr without a msgid before it");
      if (!Unquote(rest, entry.text, why)) return fail(line_number, why);
      part = Part::kText;
    } else if (word == "msgctxt" || word == "msgid_plural" || word.rfind("msgstr[", 0) == 0) {
      return fail(line_number, word + ": contexts and plural forms are not used by the game");
    } else {
      return fail(line_number,
                  "expected msgid, msgstr, a string or a comment, not \"" + word + "\"");
    }
  }
  // The last entry has no later line to close it.
  if (!finish()) return file;
  return file;
}

std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> names;
  // The search goes on just after the opening brace, not after the closing one, so "{a{b}" gives
  // "a{b" and "b". A brace that is never closed ends it, and repeated names are kept.
  for (std::size_t open = text.find('{'); open != std::string::npos;
       open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    names.push_back(text.substr(open + 1, close - open - 1));
  }
  return names;
}

std::string Catalogue::PreferenceCode(int value) {
  const int count = static_cast<int>(std::size(kPreferenceCodes));
  // Values count from 1, so 2 gives "de" and 8 gives "pt_BR"; with nine codes, 10 gives "".
  return value >= 1 && value <= count ? kPreferenceCodes[value - 1] : "";
}

int Catalogue::PreferenceValue(const std::string& code) {
  for (std::size_t i = 0; i < std::size(kPreferenceCodes); ++i)
    if (code == kPreferenceCodes[i]) return static_cast<int>(i) + 1;
  // An unknown code gives 0, the value that follows the system.
  return 0;
}

std::vector<std::string> Catalogue::Load(const std::string& folder, const std::string& language) {
  std::vector<std::string> faults;
  auto read = [&](const std::string& code) {
    const std::string path = folder + "/" + code + kExtension;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      faults.push_back(path + ": cannot be read");
      return std::vector<CatalogueEntry>{};
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    PoFile file = ParsePo(contents.str(), path);
    if (!file.error.empty()) faults.push_back(file.error);
    return file.entries;
  };
  std::vector<CatalogueEntry> english = read(kEnglish);
  std::vector<CatalogueEntry> translated;
  std::string chosen = kEnglish;
  if (language != kEnglish) {
    // Counting the faults first keeps one in the English file from ruling out a good translation.
    const std::size_t before = faults.size();
    translated = read(language);
    if (faults.size() == before) chosen = language;
  }
  SetEntries(chosen, english, translated);
  return faults;
}

void Catalogue::SetEntries(const std::string& language, const std::vector<CatalogueEntry>& english,
                           const std::vector<CatalogueEntry>& translated) {
  language_ = language;
  english_.clear();
  translated_.clear();
  // An empty msgstr is gettext's "not translated yet": the English shows in its place.
  for (const CatalogueEntry& e : english)
    if (!e.text.empty()) english_[e.key] = e.text;
  for (const CatalogueEntry& e : translated)
    if (!e.text.empty()) translated_[e.key] = e.text;
}

std::string Catalogue::Text(const std::string& key) const {
  if (auto found = translated_.find(key); found != translated_.end()) return found->second;
  if (auto found = english_.find(key); found != english_.end()) return found->second;
  return key;
}

std::string Catalogue::Format(
    const std::string& key, const std::vector<std::pair<std::string, std::string>>& values) const {
  std::string text = Text(key);
  // The pairs are applied in turn to the same text, so order matters: with a = "{b}" and then b =
  // "x", "{a}" ends as "x". A placeholder without a pair stays as written.
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    // Continuing after the inserted value stops a value that contains its own mark from being
    // replaced forever.
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

std::vector<std::string> CatalogueLanguages(const std::string& folder) {
  std::vector<std::string> codes;
  std::error_code error;
  // With `error` passed, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    if (item.path().extension() == kExtension) codes.push_back(item.path().stem().string());
  }
  std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
    // Decides only when exactly one of the two is English; otherwise the codes are compared.
    if ((a == Catalogue::kEnglish) != (b == Catalogue::kEnglish)) return a == Catalogue::kEnglish;
    return a < b;
  });
  return codes;
}

std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available) {
  auto has = [&](const std::string& code) {
    return std::find(available.begin(), available.end(), code) != available.end();
  };
  // Each wish is tried in full, by exact code, then base, then another region, before the next:
  // "de_AT" then "fr" takes "de" if the game has both "de" and "fr".
  for (const std::string& wanted : preferred) {
    std::string code = Normalise(wanted);
    if (code.empty()) continue;
    if (has(code)) return code;
    // "pt_PT" has the base "pt" and so can end at "pt_BR". The underscore in the prefix test below
    // keeps a base from matching a longer language code.
    std::string base = code.substr(0, code.find('_'));
    if (has(base)) return base;
    // "pt" alone takes the one Portuguese the game has.
    for (const std::string& a : available)
      if (a.rfind(base + "_", 0) == 0) return a;
  }
  return Catalogue::kEnglish;
}

std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lang) {
  std::vector<std::string> codes;
  auto add = [&](const std::string& code) {
    const std::string name = Normalise(code);
    // Tested after normalising, so "C.UTF-8" is dropped as well, as are empty items between
    // colons.
    if (!name.empty() && name != "C" && name != "POSIX") codes.push_back(name);
  };
  // Either pointer may be null, for a variable that is not set.
  if (language) {
    std::istringstream list(language);
    for (std::string code; std::getline(list, code, ':');) add(code);
  }
  if (lang) add(lang);
  return codes;
}

}  // namespace engine
