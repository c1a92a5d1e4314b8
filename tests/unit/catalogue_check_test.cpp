/*
 * Runs CheckCatalogues over small .po files written to disk and compares the problem lines it
 * returns, wording and order alike, with the expected ones. Each row of the table holds a set of
 * files, the keys the game uses and the expected problems. The loop gives the first two to Check,
 * which rebuilds the folder and runs the comparison, and the last to InFolder, which puts in the
 * real path. An empty expected list means the catalogues agree.
 */
#include "app/catalogue_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cakeparty {
namespace {

namespace fs = std::filesystem;

// English as the game ships it in small: a header, then "consent.title" at line 5 and
// "gate.plus" at line 8.
const char* const kEnglish =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Language: en\\n\"\n"
    "\n"
    "msgid \"consent.title\"\n"
    "msgstr \"Hello, grown-ups!\"\n"
    "\n"
    "msgid \"gate.plus\"\n"
    "msgstr \"{a} plus {b}\"\n";

// Exactly the keys of kEnglish, so a row pairing the two gets no complaint about English itself.
// Rows about a missing or an unused English string pass a set that differs from it.
const std::set<std::string> kUsed = {"consent.title", "gate.plus"};

// Writes each case's catalogues into a folder of this process's own (builds side by side run
// the same test) and compares them; "@" in an expected line stands for that folder.
class CatalogueCheckTest : public ::testing::Test {
 protected:
  // Only works out the path; the folder itself is made in Check.
  CatalogueCheckTest()
      : folder_(fs::temp_directory_path() /
                ("cakeparty_catalogue_check_" + std::to_string(::getpid()))) {}
  ~CatalogueCheckTest() override { fs::remove_all(folder_); }

  std::vector<std::string> Check(const std::map<std::string, std::string>& files,
                                 const std::set<std::string>& used) {
    // The rows share one folder. Without this, the de.po of the first two rows would still lie
    // there in the third, which writes en.po alone.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The stream is a temporary, closed at the end of its statement, so each file is complete on
    // disk before CheckCatalogues reads it.
    for (const auto& [name, text] : files) std::ofstream(folder_ / name) << text;
    return CheckCatalogues(folder_.string(), used);
  }

  std::vector<std::string> InFolder(std::vector<std::string> lines) const {
    for (std::string& line : lines) {
      // A line can name the folder twice, as the "lacks" lines do for the language and for
      // English, so the search goes on until no "@" is left.
      for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at)) {
        line.replace(at, 1, folder_.string());
      }
    }
    return lines;
  }

  fs::path folder_;
};

// Lines count from 1, and a problem with a whole entry names its msgid: "dialog.old" follows two
// entries of two lines and a blank one, hence fr.po:6. A malformed file yields its syntax problem
// alone: pl.po also has "gate.times", which English lacks, yet no line is expected for it.
TEST_F(CatalogueCheckTest, EachProblemNamesItsFileAndLine) {
  const struct {
    const char* what;
    std::map<std::string, std::string> files;
    std::set<std::string> used;
    std::vector<std::string> problems;
  } cases[] = {
      {"a translation as complete as English",
       {{"en.po", kEnglish},
        {"de.po",
         "msgid \"consent.title\"\nmsgstr \"Hallo, liebe Erwachsene!\"\n"
         "msgid \"gate.plus\"\nmsgstr \"{a} plus {b}\"\n"}},
       kUsed,
       {}},
      {"a language lacking a string, and one left untranslated",
       {{"en.po", kEnglish}, {"de.po", "msgid \"consent.title\"\nmsgstr \"\"\n"}},
       kUsed,
       {"@/de.po: lacks \"consent.title\" (@/en.po:5)",
        "@/de.po: lacks \"gate.plus\" (@/en.po:8)"}},
      {"English lacking a string the game shows",
       {{"en.po", kEnglish}},
       {"consent.title", "gate.plus", "gate.times"},
       {"@/en.po: lacks \"gate.times\", which the game shows"}},
      {"strings the game no longer uses, in English and in a language",
       {{"en.po", kEnglish},
        {"fr.po",
         "msgid \"consent.title\"\nmsgstr \"Bonjour les grands !\"\n"
         "msgid \"gate.plus\"\nmsgstr \"{a} plus {b}\"\n"
         "\n"
         "msgid \"dialog.old\"\nmsgstr \"Ancien\"\n"}},
       {"consent.title"},
       {"@/en.po:8: \"gate.plus\" is no longer used by the game",
        "@/fr.po:6: \"dialog.old\" is not in English: no longer used by the game"}},
      {"a changed placeholder",
       {{"en.po", kEnglish},
        {"ru.po",
         "msgid \"consent.title\"\nmsgstr \"Здравствуйте, взрослые!\"\n"
         "\n"
         "msgid \"gate.plus\"\nmsgstr \"{a} плюс {c}\"\n"}},
       kUsed,
       {"@/ru.po:4: \"gate.plus\" has placeholders {a} {c}, English has {a} {b}"}},
      {"a dropped placeholder",
       {{"en.po", kEnglish},
        {"it.po",
         "msgid \"consent.title\"\nmsgstr \"Ciao, adulti!\"\n"
         "msgid \"gate.plus\"\nmsgstr \"{a} più\"\n"}},
       kUsed,
       {"@/it.po:3: \"gate.plus\" has placeholders {a}, English has {a} {b}"}},
      {"a malformed entry in a language",
       {{"en.po", kEnglish},
        {"pl.po",
         "msgid \"consent.title\"\nmsgstr \"Witajcie, dorośli!\"\n"
         "\n"
         "msgid \"gate.plus\"\n"
         "\n"
         "msgid \"gate.times\"\nmsgstr \"{a} razy {b}\"\n"}},
       kUsed,
       {"@/pl.po:4: msgid \"gate.plus\" has no msgstr"}},
      {"a malformed entry in English",
       {{"en.po", "msgid \"consent.title\"\nmsgstr \"Hello\"z\"\n"}},
       kUsed,
       {"@/en.po:2: a double quote inside a string must be written \\\""}},
      {"no English at all",
       {{"de.po", "msgid \"consent.title\"\nmsgstr \"Hallo\"\n"}},
       kUsed,
       {"@/en.po: missing; every other catalogue translates it"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check(c.files, c.used), InFolder(c.problems)) << c.what;
  }
}

}  // namespace
}  // namespace cakeparty
