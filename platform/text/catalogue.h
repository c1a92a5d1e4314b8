#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One entry of a gettext catalogue: a key and its text, with the line its msgid stands on.
struct CatalogueEntry {
  std::string key;
  std::string text;
  int line = 0;
};

// A catalogue file read whole, or the first fault in it ("de.po:12: ...") and nothing else.
struct PoFile {
  std::vector<CatalogueEntry> entries;
  std::string error;
};

// Reads the part of the gettext format the game's catalogues use: comments, the header entry
// (msgid ""), and msgid/msgstr pairs of quoted strings, continued on following lines, with the
// escapes \" \\ \n \t. Anything else (plural forms, a context, a key twice, a stray string) is
// a fault, named with the file and line: a catalogue that reads wrongly would show a grown-up
// the wrong words. An empty msgstr is gettext's "not translated yet" and is kept as empty.
PoFile ParsePo(const std::string& contents, const std::string& file_name);

// The placeholders of a text, in order: "{a} times {b}" has "a" and "b".
std::vector<std::string> Placeholders(const std::string& text);

// The game's words in the language in use, with English beneath it: a key the language lacks
// reads in English, and a key English lacks reads as itself, so a slip shows, never blank.
class Catalogue {
 public:
  // English is "en"; a language is a code as the catalogue file is named ("de", "pt_BR").
  static constexpr const char* kEnglish = "en";
  // The preference a grown-up's choice of language is kept in: 0 (or none) follows the
  // system, n is the nth code of kPreferenceCodes. New languages go at the end.
  static constexpr const char* kPreference = "language";
  static constexpr const char* kPreferenceCodes[] = {"en", "de", "es",    "fr", "it",
                                                     "nl", "pl", "pt_BR", "ru"};
  // The code a preference value names, or "" for the system's choice or an unknown value.
  static std::string PreferenceCode(int value);
  static int PreferenceValue(const std::string& code);

  // Reads <folder>/<language>.po for English and `language`; the faults found, if any (a
  // language whose file is missing or bad stays English).
  std::vector<std::string> Load(const std::string& folder, const std::string& language);
  void SetEntries(const std::string& language, const std::vector<CatalogueEntry>& english,
                  const std::vector<CatalogueEntry>& translated);

  const std::string& Language() const { return language_; }
  std::string Text(const std::string& key) const;
  // The text of `key` with each "{name}" replaced by its value.
  std::string Format(const std::string& key,
                     const std::vector<std::pair<std::string, std::string>>& values) const;

 private:
  std::string language_ = kEnglish;
  std::map<std::string, std::string> english_;
  std::map<std::string, std::string> translated_;
};

// The languages whose catalogues are in `folder` (every <code>.po), English first, then by code.
std::vector<std::string> CatalogueLanguages(const std::string& folder);

// The first of the `preferred` languages that the game has, else English. A preferred
// "pt-BR" or "pt_BR.UTF-8" names "pt_BR"; "de_AT" takes "de" when there is no "de_AT".
std::string ChooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);

// The preferred languages as the environment names them, the way SDL reads them on Linux:
// LANGUAGE's colon-separated list, then LANG. "C" and "POSIX" name no language.
std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lang);

}  // namespace engine
