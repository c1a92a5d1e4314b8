/*
 * Checks the path from a .po file to the words on screen. ParsePo turns text into entries or a
 * single error with file and line; Catalogue lays a language's entries over the English ones and
 * falls back to English, then to the key. ChooseLanguage and LanguagesFromEnvironment decide which
 * language that is. The last test loads the game's real catalogues from the assets folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/catalogue.h"

namespace engine {
namespace {

TEST(PoParser, ReadsEntriesWithContinuationsEscapesAndTheHeader) {
  const std::string po =
      "# a comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: de\\n\"\n"
      "\n"
      "#. a note\n"
      "msgid \"gate.times\"\n"
      "msgstr \"{a} mal \"\n"
      "\"{b}\"\n"
      "\n"
      "msgid \"quote\"\n"
      "msgstr \"\\\"ja\\\"\\\\\"\n"
      "msgid \"later\"\n"
      "msgstr \"\"\n";
  PoFile file = ParsePo(po, "de.po");
  ASSERT_EQ(file.error, "");
  // The header, whose msgid is empty, is not among the entries. The last two entries have no blank
  // line between them, so none is needed.
  ASSERT_EQ(file.entries.size(), 3u);
  EXPECT_EQ(file.entries[0].key, "gate.times");
  // Continued strings are joined with nothing between them; the space comes from the end of the
  // first one.
  EXPECT_EQ(file.entries[0].text, "{a} mal {b}");
  // Lines count from 1, comments and blanks included, and an entry's line is that of its msgid.
  EXPECT_EQ(file.entries[0].line, 7);
  EXPECT_EQ(file.entries[1].text, "\"ja\"\\");
  EXPECT_EQ(file.entries[2].text, "") << "not translated yet";
}

TEST(PoParser, NamesTheFileAndLineOfABadEntry) {
  // The line named is where the mistake lies: a repeated msgid gives its second place (3), while
  // one without a msgstr gives its own line (1), though that shows only further down.
  const struct {
    std::string po;
    std::string error;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"x\"\nmsgid \"a\"\nmsgstr \"y\"\n",
       "de.po:3: msgid \"a\" is there twice"},
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"y\"\n", "de.po:1: msgid \"a\" has no msgstr"},
      {"msgstr \"y\"\n", "de.po:1: msgstr without a msgid before it"},
      {"msgid \"a\"\nmsgstr \"y\n", "de.po:2: expected a string in double quotes"},
      {"msgid \"a\"\nmsgstr \"y\"z\"\n",
       "de.po:2: a double quote inside a string must be written \\\""},
      {"msgid \"a\"\nmsgstr \"\\q\"\n", "de.po:2: unknown escape \\q"},
      {"msgid \"a\"\nmsgid_plural \"as\"\n",
       "de.po:2: msgid_plural: contexts and plural forms are not used by the game"},
      {"msgid \"a\"\nmsgstr[0] \"y\"\n",
       "de.po:2: msgstr[0]: contexts and plural forms are not used by the game"},
      {"\"stray\"\n", "de.po:1: a string outside any msgid or msgstr"},
      {"msgid \"a\"\nmsgstr \"y\"\nmsgid \"\"\nmsgstr \"\"\n",
       "de.po:3: only the first entry may have an empty msgid (the header)"},
      {"msgid \"a\"\nmsgtext \"y\"\n",
       "de.po:2: expected msgid, msgstr, a string or a comment, not \"msgtext\""},
  };
  for (const auto& c : cases) {
    PoFile file = ParsePo(c.po, "de.po");
    EXPECT_EQ(file.error, c.error) << c.po;
    // One error drops everything, even entries already complete, such as the first "a" in the
    // first case.
    EXPECT_TRUE(file.entries.empty()) << c.po;
  }
}

TEST(Catalogue, AMissingTranslationReadsInEnglishAndAMissingKeyAsItself) {
  Catalogue words;
  words.SetEntries("de", {{"gate.times", "{a} times {b}", 1}, {"consent.agree", "I agree", 2}},
                   {{"gate.times", "{a} mal {b}", 1}, {"consent.agree", "", 2}});
  EXPECT_EQ(words.Language(), "de");
  EXPECT_EQ(words.Format("gate.times", {{"a", "sieben"}, {"b", "drei"}}), "sieben mal drei");
  // An empty msgstr counts as not translated, so the English text is used.
  EXPECT_EQ(words.Text("consent.agree"), "I agree");
  EXPECT_EQ(words.Text("consent.gone"), "consent.gone");
}

TEST(Catalogue, PlaceholdersAreNamedInOrder) {
  // The order is that of the text, not of the alphabet.
  EXPECT_EQ(Placeholders("{b} fois {a}"), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(Placeholders("no words to fill").empty());
}

TEST(Catalogue, TheFirstPreferredLanguageTheGameHasWins) {
  const std::vector<std::string> game = {"en", "de", "pt_BR", "ru"};
  // Preferences are tried in order: "ja" is not in the game, so "ru_RU" wins as "ru" ahead of
  // "de". A region is dropped if need be, a hyphen matches an underscore, and a bare "pt" takes
  // "pt_BR". With no match the choice is "en".
  const struct {
    std::vector<std::string> preferred;
    std::string chosen;
  } cases[] = {
      {{}, "en"},        {{"ja", "ru_RU", "de"}, "ru"}, {{"de-AT"}, "de"}, {{"pt-BR"}, "pt_BR"},
      {{"pt"}, "pt_BR"}, {{"C", "fr"}, "en"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseLanguage(c.preferred, game), c.chosen) << testing::PrintToString(c.preferred);
  }
}

TEST(Catalogue, TheEnvironmentListsLanguageBeforeLang) {
  // The list is split at colons and the ".UTF-8" is cut off. "C", below, names no language and is
  // left out.
  EXPECT_EQ(LanguagesFromEnvironment("de:fr_FR", "ru_RU.UTF-8"),
            (std::vector<std::string>{"de", "fr_FR", "ru_RU"}));
  EXPECT_TRUE(LanguagesFromEnvironment(nullptr, "C.UTF-8").empty());
  EXPECT_TRUE(LanguagesFromEnvironment("", nullptr).empty());
}

TEST(Catalogue, TheGamesCataloguesLoadWithEnglishFirst) {
  const std::string folder = std::string(CAKEPARTY_ASSETS_DIR) + "/locale";
  const std::vector<std::string> languages = CatalogueLanguages(folder);
  ASSERT_FALSE(languages.empty());
  EXPECT_EQ(languages.front(), "en");
  for (const std::string& code : languages) {
    Catalogue words;
    // Load returns what went wrong, so empty means success.
    EXPECT_TRUE(words.Load(folder, code).empty()) << code;
    EXPECT_EQ(words.Language(), code);
  }
  Catalogue missing;
  // A language without a catalogue is reported, yet leaves the English words usable.
  EXPECT_FALSE(missing.Load(folder, "xx").empty());
  EXPECT_EQ(missing.Language(), "en");
  EXPECT_EQ(missing.Text("consent.agree"), "I agree");
}

}  // namespace
}  // namespace engine
