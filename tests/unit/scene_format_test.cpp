/*
 * Tests FormatSceneText, which rewrites scene JSON in one fixed layout and refuses, with an error,
 * text it cannot keep whole. Each row of kLayouts is used twice: its input must come out as its
 * expected text, and that text must come out unchanged. The remaining tests probe the column
 * limit, the counting of multi-byte characters and the refusals.
 */
#include "platform/scene/scene_format.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

// The name becomes the last part of the test's name, so googletest needs it unique and without
// spaces or punctuation. The expected text must itself be in the final layout, down to the closing
// newline.
struct LayoutCase {
  const char* name;
  const char* input;
  const char* expected;
};

const LayoutCase kLayouts[] = {
    {"SceneObjectExpandedAndShortComponentOnOneLine",
     R"({"objects":[{"name":"A","position":[0,1],"components":[{"type":"Image","sprite":"x"}]}]})",
     R"({
  "objects": [
    {
      "name": "A",
      "position": [0, 1],
      "components": [{"type": "Image", "sprite": "x"}]
    }
  ]
}
)"},
    {"ChildrenAndPrefabsExpandedAtEveryDepth",
     R"({"objects": [{"name": "Shelf", "children": [{"prefab": "Cake", "position": [1, 2]},
        {"name": "Label"}]}]})",
     R"({
  "objects": [
    {
      "name": "Shelf",
      "children": [
        {
          "prefab": "Cake",
          "position": [1, 2]
        },
        {
          "name": "Label"
        }
      ]
    }
  ]
}
)"},
    {"LongComponentBrokenOneKeyALine",
     R"({"objects": [{"name": "Play", "components": [{"type": "Button", "on_click": [
        {"target": "Canvas/Selection", "operation": "SelectCake", "arg": 2},
        {"target": "Canvas", "operation": "Play"}]}]}]})",
     R"({
  "objects": [
    {
      "name": "Play",
      "components": [
        {
          "type": "Button",
          "on_click": [
            {"target": "Canvas/Selection", "operation": "SelectCake", "arg": 2},
            {"target": "Canvas", "operation": "Play"}
          ]
        }
      ]
    }
  ]
}
)"},
    {"LongNumberListFillsItsLines",
     R"({"points": [0.5, 1.25, 2, 3.75, 4, 5.5, 6, 7.25, 8, 9.5, 10, 11.75, 12, 13.5, 14,
        15.25, 16, 17.5, 18, 19.75, 20, 21.5, 22, 23.25, 24]})",
     R"({
  "points": [
    0.5, 1.25, 2, 3.75, 4, 5.5, 6, 7.25, 8, 9.5, 10, 11.75, 12, 13.5, 14, 15.25, 16, 17.5, 18,
    19.75, 20, 21.5, 22, 23.25, 24
  ]
}
)"},
    {"CommentKeysStayWhereTheyAre",
     R"({"//": "the menu", "objects": [{"name": "A", "//": "behind everything",
        "components": [{"//": "tinted", "type": "Image", "color": "#FFFFFF80"}]}]})",
     R"({
  "//": "the menu",
  "objects": [
    {
      "name": "A",
      "//": "behind everything",
      "components": [{"//": "tinted", "type": "Image", "color": "#FFFFFF80"}]
    }
  ]
}
)"},
    {"NamedEntriesOutsideObjectListsStayOnOneLine",
     R"({"scenes": [{"name": "Consent", "file": "Consent.json"},
        {"name": "MainMenu", "file": "MainMenu.json", "aliases": ["Menu"]}]})",
     R"({
  "scenes": [
    {"name": "Consent", "file": "Consent.json"},
    {"name": "MainMenu", "file": "MainMenu.json", "aliases": ["Menu"]}
  ]
}
)"},
    {"NumbersKeepTheirValue", R"({"n": [0.5, 0.30000001, -2.9499999999999993, 100, -3, 1.0]})",
     R"({"n": [0.5, 0.30000001, -2.9499999999999993, 100, -3, 1.0]}
)"},
    {"EmptySceneOnOneLine", R"({"objects":[]})", "{\"objects\": []}\n"},
};

class SceneFormatLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(SceneFormatLayout, LaysOutAsPeopleWriteItAndKeepsEveryValue) {
  const LayoutCase& c = GetParam();
  std::string error;
  std::optional<std::string> formatted = FormatSceneText(c.input, error);
  // Stops here on failure, because reading an empty optional below would be undefined.
  ASSERT_TRUE(formatted) << error;
  EXPECT_EQ(*formatted, c.expected);
  // ordered_json compares keys in order, so a moved key fails as well as a changed value. The text
  // comparison above is stricter about numbers: JSON equality would let 1.0 pass as 1.
  EXPECT_EQ(nlohmann::ordered_json::parse(*formatted), nlohmann::ordered_json::parse(c.input));
}

TEST_P(SceneFormatLayout, FormattingFormattedTextChangesNothing) {
  std::string error;
  std::optional<std::string> again = FormatSceneText(GetParam().expected, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SceneFormatLayout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// A component list that is not the object's last key, so its line ends in a comma, which
// counts; the text pads the line to `columns`.
std::string ComponentsLine(std::size_t columns) {
  // The six leading spaces are this key's indentation in the output and count toward the width.
  // The head is 47 characters and the tail 4, so a 100-column line gets 49 of padding; columns
  // must be at least 51, or the unsigned subtraction wraps round.
  const std::string head = R"(      "components": [{"type": "Text", "text": ")";
  const std::string tail = R"("}],)";
  return head + std::string(columns - head.size() - tail.size(), 'x') + tail;
}

TEST(SceneFormat, ALineOfExactlyTheLimitStaysWholeAndOneMoreBreaksIt) {
  for (std::size_t columns : {kSceneFormatColumns, kSceneFormatColumns + 1}) {
    const std::string line = ComponentsLine(columns);
    const std::string text = "{\n  \"objects\": [\n    {\n      \"name\": \"A\",\n" + line +
                             "\n      \"active\": false\n    }\n  ]\n}\n";
    std::string error;
    std::optional<std::string> formatted = FormatSceneText(text, error);
    ASSERT_TRUE(formatted) << error;
    // The line is found whole at the limit and must be missing at one column more, where the list
    // is broken up.
    EXPECT_EQ(formatted->find(line) != std::string::npos, columns == kSceneFormatColumns)
        << *formatted;
  }
}

TEST(SceneFormat, WideCharactersCountAsOneColumn) {
  // 100 columns, but more bytes than that: the degree sign is two bytes of UTF-8.
  const std::string label = R"({"type": "Text", "text": ")" + std::string(49, 'x') + "°\"}";
  const std::string text = "{\"objects\": [{\"name\": \"A\", \"components\": [" + label + "]}]}";
  std::string error;
  std::optional<std::string> formatted = FormatSceneText(text, error);
  ASSERT_TRUE(formatted) << error;
  EXPECT_NE(formatted->find("      \"components\": [" + label + "]\n"), std::string::npos)
      << *formatted;
}

struct RefusalCase {
  const char* input;
  const char* error_contains;
};

// The first text has a trailing comma on its third line. The second repeats a key, where a plain
// parse would keep just one of the values. The third holds a number beyond the range of a double,
// which ends near 1.8e308.
TEST(SceneFormat, RefusesTextItCannotKeepWhole) {
  const RefusalCase cases[] = {
      {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "line 3"},
      {R"({"objects": [{"name": "A"}, {"name": "B", "position": [0, 0], "position": [1, 1]}]})",
       "the key \"position\" is given twice in objects[1]"},
      {R"({"objects": [], "far": 1e400})", "number overflow parsing '1e400'"},
  };
  for (const RefusalCase& c : cases) {
    std::string error;
    EXPECT_FALSE(FormatSceneText(c.input, error)) << c.input;
    EXPECT_NE(error.find(c.error_contains), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
