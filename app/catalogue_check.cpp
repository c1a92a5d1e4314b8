/*
 * Gathers the keys the game can show, from built worlds and from the code, and compares the .po
 * files of a folder with them. The set of keys must be complete before CheckCatalogues runs, since
 * English is compared with it in both directions: a missing key and an unused one are both
 * problems. The other languages are then compared with English's entries rather than with the set,
 * so a key absent from English is not also reported as lacking in each of them.
 */
#include "app/catalogue_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/album/cake_album.h"
#include "game/ui/grown_ups_gate.h"
#include "game/ui/language_button.h"
#include "platform/core/world.h"
#include "platform/text/catalogue.h"
#include "platform/ui/text.h"

namespace cakeparty {
namespace {

struct ReadCatalogue {
  std::string path;
  std::map<std::string, engine::CatalogueEntry> entries;
};

bool Read(const std::string& path, ReadCatalogue& out, std::vector<std::string>& problems) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  engine::PoFile file = engine::ParsePo(contents.str(), path);
  if (!file.error.empty()) {
    problems.push_back(file.error);
    return false;
  }
  out.path = path;
  // Indexed by key, so of two entries with one key the later would stand, and the loops over the
  // map report in key order.
  for (const engine::CatalogueEntry& e : file.entries) out.entries[e.key] = e;
  return true;
}

// Takes its own copy to sort: "name" and "count" give "{count} {name}", and an empty list gives
// "none", so the message never ends in a blank.
std::string Listed(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "{" : " {") + n + "}";
  return out.empty() ? "none" : out;
}

std::string Where(const ReadCatalogue& file, const engine::CatalogueEntry& e) {
  return file.path + ":" + std::to_string(e.line);
}

}  // namespace

void CollectTextIds(const engine::World& world, std::set<std::string>& keys) {
  world.ForEachObject([&](const engine::Object& object) {
    // A text without an id names no catalogue entry, so it must not become a key that English has
    // to hold.
    if (const engine::Text* text = object.GetComponent<engine::Text>();
        text && !text->TextId().empty()) {
      keys.insert(text->TextId());
    }
  });
}

std::set<std::string> CodeCatalogueKeys() {
  std::set<std::string> keys;
  for (const std::string& key : game::GrownUpsGate::CatalogueKeys()) keys.insert(key);
  keys.insert(game::LanguageButton::kNameKey);
  for (const std::string& key : game::CakeAlbum::CatalogueKeys()) keys.insert(key);
  return keys;
}

std::vector<std::string> CheckCatalogues(const std::string& folder,
                                         const std::set<std::string>& used) {
  std::vector<std::string> problems;
  // No folder at all is allowed and gives no problem; once the folder exists, English has to be in
  // it.
  if (!std::filesystem::is_directory(folder)) return problems;
  ReadCatalogue english;
  const std::string english_path = folder + "/" + engine::Catalogue::kEnglish + ".po";
  if (!std::filesystem::is_regular_file(english_path)) {
    problems.push_back(english_path + ": missing; every other catalogue translates it");
    return problems;
  }
  if (!Read(english_path, english, problems)) return problems;
  for (const std::string& key : used) {
    // count() comes first because operator[] would add an empty entry for a missing key, and the
    // loops below would take it for one of English's.
    if (!english.entries.count(key) || english.entries[key].text.empty()) {
      problems.push_back(english_path + ": lacks \"" + key + "\", which the game shows");
    }
  }
  for (const auto& [key, entry] : english.entries) {
    if (!used.count(key)) {
      problems.push_back(Where(english, entry) + ": \"" + key + "\" is no longer used by the game");
    }
  }
  for (const std::string& code : engine::CatalogueLanguages(folder)) {
    if (code == engine::Catalogue::kEnglish) continue;
    ReadCatalogue language;
    // A language that does not parse is left with its parse error; the remaining ones are still
    // compared.
    if (!Read(folder + "/" + code + ".po", language, problems)) continue;
    for (const auto& [key, entry] : english.entries) {
      auto found = language.entries.find(key);
      if (found == language.entries.end() || found->second.text.empty()) {
        problems.push_back(language.path + ": lacks \"" + key + "\" (" + Where(english, entry) +
                           ")");
        continue;
      }
      std::vector<std::string> want = engine::Placeholders(entry.text);
      std::vector<std::string> have = engine::Placeholders(found->second.text);
      // Both lists are sorted because a translation may need another word order: "{a} {b}" in
      // English matches "{b} {a}".
      std::sort(want.begin(), want.end());
      std::sort(have.begin(), have.end());
      if (want != have) {
        problems.push_back(Where(language, found->second) + ": \"" + key + "\" has placeholders " +
                           Listed(have) + ", English has " + Listed(want));
      }
    }
    for (const auto& [key, entry] : language.entries) {
      if (!english.entries.count(key)) {
        problems.push_back(Where(language, entry) + ": \"" + key +
                           "\" is not in English: no longer used by the game");
      }
    }
  }
  return problems;
}

}  // namespace cakeparty
