/*
 * Checks the text-driven side of the app: ParseScript turns a script into commands or numbered
 * errors, ParseOptions turns command-line words into options or an error, and FindTarget resolves
 * target strings to objects in a world. The parser tests use tables, or one long script whose
 * commands are read back by index, so the order of the input lines matters. The target tests share
 * a fixture that builds a small object tree with buttons bound to a stub component. Error texts
 * are matched by substring, which leaves the rest of the wording free.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/script.h"
#include "app/target_resolver.h"
#include "platform/ui/button.h"
#include "tests/unit/test_world.h"

namespace cakeparty {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ParsesEveryCommand) {
  ParsedScript s = ParseScript(
      "# a comment line\n"
      "wait 1.5\n"
      "tap #SelectCake(2)   # press the third cake\n"
      "drag @FlourDrag to Bowl over 0.8\n"
      "drag Shelf/Flour to Bowl\n"
      "hold Knife on Cake for 3\n"
      "press 1 -2\nmove 3 4 over 0.5\nmove 0 0\nrelease\n"
      "screenshot out.png\n"
      "expect scene MainMenu within 3\nexpect scene Order\n"
      "expect active #SelectCake(2)/[0]\nexpect inactive Panel\n"
      "expect pref LevelNumber2 1\nset-pref music_value 1\n");
  // gtest evaluates the streamed part only when the assertion fails, so errors[0] is read only
  // when there is an error to read.
  ASSERT_TRUE(s.errors.empty()) << s.errors[0];
  ASSERT_EQ(s.commands.size(), 16u);
  EXPECT_EQ(s.commands[0].kind, Kind::kWait);
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
  EXPECT_EQ(s.commands[1].target, "#SelectCake(2)");
  // The kept text ends before the trailing comment and the blanks in front of it, while the '#'
  // that opens the target stays part of the word.
  EXPECT_EQ(s.commands[1].text, "tap #SelectCake(2)");
  EXPECT_EQ(s.commands[1].line, 3);
  EXPECT_EQ(s.commands[2].other, "Bowl");
  EXPECT_DOUBLE_EQ(s.commands[2].seconds, 0.8);
  EXPECT_DOUBLE_EQ(s.commands[3].seconds, 0.5);  // the default
  EXPECT_EQ(s.commands[4].kind, Kind::kHold);
  EXPECT_FLOAT_EQ(s.commands[5].y, -2);
  // This is "move 0 0", which has no "over". has_seconds is what tells an omitted time from a
  // given one, as it does for the two "expect scene" lines below.
  EXPECT_FALSE(s.commands[7].has_seconds);
  EXPECT_EQ(s.commands[10].name, "MainMenu");
  EXPECT_TRUE(s.commands[10].has_seconds);
  EXPECT_FALSE(s.commands[11].has_seconds);
  EXPECT_EQ(s.commands[12].target, "#SelectCake(2)/[0]");
  EXPECT_EQ(s.commands[14].value, 1);
}

TEST(ScriptTest, ReportsEveryBadLineWithItsNumber) {
  // The message is a part of the expected error. Where it ends in ": tap" or the like, it also
  // pins the echo of the bad line after the usage. Some numbers sit just past a boundary: 46341
  // squared is 2147488281, more than a 32-bit int holds; 8192x4609 keeps to the side limit but
  // exceeds the total; 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"wait", "usage: wait SECONDS"},
      {"wait soon", "expected a number of seconds"},
      {"wait -1", "expected a number of seconds"},
      {"drag A onto B", "usage: drag TARGET to TARGET"},
      {"hold A on B", "usage: hold TARGET on TARGET for SECONDS"},
      {"press 1", "usage: press X Y"},
      {"expect pref key x", "usage: expect pref KEY VALUE"},
      {"expect colour red", "unknown expectation \"colour\""},
      {"jump 3", "unknown command \"jump\""},
      // Every command's usage, told when its words do not fit it.
      {"tap", "usage: tap TARGET: tap"},
      {"drag A to B over", "usage: drag TARGET to TARGET [over SECONDS]: drag"},
      {"move 1 2 3", "usage: move X Y [over SECONDS]: move"},
      {"release now", "usage: release: release now"},
      {"screenshot", "usage: screenshot FILE [WIDTHxHEIGHT]: screenshot"},
      {"inspect A B", "usage: inspect TARGET: inspect"},
      {"call A", "usage: call TARGET OPERATION [ARG]: call"},
      {"key home", "usage: key back: key home"},
      {"set-pref Music",
       "usage: set-pref KEY VALUE (a whole number from -2147483648 to "
       "2147483647): set-pref"},
      {"expect", "usage: expect scene|active|inactive|pref ...: expect"},
      {"expect scene A within", "usage: expect scene NAME [within SECONDS]: expect"},
      {"expect active", "usage: expect active TARGET: expect"},
      {"expect inactive A B", "usage: expect inactive TARGET: expect"},
      {"expect colour red", "unknown expectation \"colour\" (scene, active, inactive, pref)"},
      // Seconds: finite, from 0 to an hour, for every command that takes them.
      {"wait inf", "expected a number of seconds from 0 to 3600"},
      {"wait 1e999", "expected a number of seconds from 0 to 3600"},
      {"wait nan", "expected a number of seconds from 0 to 3600"},
      {"wait -inf", "expected a number of seconds from 0 to 3600"},
      {"wait 3600.5", "expected a number of seconds from 0 to 3600"},
      {"wait 2s", "expected a number of seconds from 0 to 3600"},
      {"expect scene Nope within inf", "expected a number of seconds from 0 to 3600"},
      {"hold A on B for inf", "expected a number of seconds from 0 to 3600"},
      {"drag A to B over inf", "expected a number of seconds from 0 to 3600"},
      {"drag A to B over 1e9", "expected a number of seconds from 0 to 3600"},
      {"drag A to B over -0.5", "expected a number of seconds from 0 to 3600"},
      {"move 1 2 over 1e12", "expected a number of seconds from 0 to 3600"},
      {"move 1 2 over nan", "expected a number of seconds from 0 to 3600"},
      // Coordinates: finite, and within what a float holds.
      {"press 1e999 0", "expected world coordinates X Y, finite numbers"},
      {"press 0 nan", "expected world coordinates X Y, finite numbers"},
      {"move 1e39 0", "expected world coordinates X Y, finite numbers"},
      // Screenshot sizes: whole, above zero, at most 8192 a side and 8192x4608 in all.
      {"screenshot out.png 46341x46341", "a screenshot is at most 8192 pixels a side"},
      {"screenshot out.png 1x2147483647", "a screenshot is at most 8192 pixels a side"},
      {"screenshot out.png 8193x1", "a screenshot is at most 8192 pixels a side"},
      {"screenshot out.png 8192x4609", "a screenshot is at most 8192 pixels a side"},
      {"screenshot out.png 99999999999x1", "usage: screenshot FILE [WIDTHxHEIGHT]"},
      {"screenshot out.png 0x10", "usage: screenshot FILE [WIDTHxHEIGHT]"},
      {"screenshot out.png -5x10", "usage: screenshot FILE [WIDTHxHEIGHT]"},
      {"screenshot out.png 640x480x", "usage: screenshot FILE [WIDTHxHEIGHT]"},
      // Preference values: whole numbers that an int holds, never wrapped.
      {"set-pref PrivacyPolicy 4294967297",
       "usage: set-pref KEY VALUE (a whole number from -2147483648 to 2147483647)"},
      {"set-pref PrivacyPolicy -2147483649", "usage: set-pref KEY VALUE (a whole number"},
      {"set-pref PrivacyPolicy 1.5", "usage: set-pref KEY VALUE (a whole number"},
      {"set-pref PrivacyPolicy 1e3", "usage: set-pref KEY VALUE (a whole number"},
      {"expect pref PrivacyPolicy 4294967296",
       "usage: expect pref KEY VALUE (a whole number from -2147483648 to 2147483647)"},
      // Text that is not UTF-8 is shown with its bad bytes written out.
      {"tap \xff", "not UTF-8 text: tap \\xFF"},
      {"set-pref Music\xc3 1", "not UTF-8 text: set-pref Music\\xC3 1"},
      {"expect scene Order\xc0\xaf", "not UTF-8 text: expect scene Order\\xC0\\xAF"},
      {"screenshot \xed\xa0\x80.png", "not UTF-8 text: screenshot \\xED\\xA0\\x80.png"},
      {"call Label SetText \xf4\x90\x80\x80", "not UTF-8 text: call Label SetText \\xF4"},
  };
  for (const Case& c : cases) {
    ParsedScript s = ParseScript(std::string("wait 1\n") + c.line + "\n");
    // Exactly one error is required, so a bad line may not set off a second message. It is an
    // ASSERT because errors[0] is read next, which also means that the first case to fail here
    // ends the whole table.
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_NE(s.errors[0].find("line 2: "), std::string::npos) << s.errors[0];
    EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << s.errors[0];
  }
}

// The accepting side of the limits above: the bounds themselves are valid, so 3600 seconds,
// 8192x4608 pixels and both ends of the int range must parse. The last line shows that the UTF-8
// check skips comments, since the byte \xff is refused inside a command but passes after the '#'.
TEST(ScriptTest, TakesEveryNumberUpToItsLimit) {
  ParsedScript s = ParseScript(
      "wait 3600\nwait 0\nexpect scene Order within 3600\nscreenshot big.png 8192x4608\n"
      "screenshot tall.png 1x8192\nset-pref Low -2147483648\nexpect pref High 2147483647\n"
      "press -1e38 +2.5\ntap Caf\xc3\xa9   # \xff in a comment is no one's business\n");
  ASSERT_TRUE(s.errors.empty()) << s.errors[0];
  ASSERT_EQ(s.commands.size(), 9u);
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, 3600);
  EXPECT_DOUBLE_EQ(s.commands[2].seconds, 3600);
  EXPECT_EQ(s.commands[3].width, 8192);
  EXPECT_EQ(s.commands[3].height, 4608);
  EXPECT_EQ(s.commands[4].height, 8192);
  // 2147483648 does not fit an int, so the literal has a wider type before it is negated; the
  // comparison is made in that type and nothing wraps.
  EXPECT_EQ(s.commands[5].value, -2147483648);
  EXPECT_EQ(s.commands[6].value, 2147483647);
  EXPECT_FLOAT_EQ(s.commands[7].x, -1e38f);
  EXPECT_EQ(s.commands[8].target, "Caf\xc3\xa9");
}

TEST(OptionsTest, ModesAndErrors) {
  // When an error is expected, the mode column is only a filler, because the loop compares the
  // mode just for the cases that should succeed.
  struct Case {
    std::vector<std::string> args;
    Options::Mode mode;
    const char* error;  // a part of the message, or "" for none
  } cases[] = {
      {{}, Options::Mode::kWindow, ""},
      {{"--headless", "--script", "a.script", "--seed", "7"}, Options::Mode::kHeadless, ""},
      {{"--check", "--assets", "x"}, Options::Mode::kCheck, ""},
      {{"--render-sound", "pop", "pop.wav"}, Options::Mode::kRenderSound, ""},
      {{"--headless"}, Options::Mode::kWindow, "--headless needs --script"},
      {{"--script", "a"}, Options::Mode::kWindow, "--script needs --headless"},
      {{"--window", "big"}, Options::Mode::kWindow, "--window needs a size"},
      {{"--seed", "-3"}, Options::Mode::kWindow, "--seed needs a whole number"},
      {{"--frames"}, Options::Mode::kWindow, "--frames needs a number"},
      {{"--colour"}, Options::Mode::kWindow, "unknown option --colour"},
      // Numbers that do not fit are refused, not wrapped or clamped.
      {{"--seed", "18446744073709551616"}, Options::Mode::kWindow, "--seed needs a whole number"},
      {{"--seed", "7x"}, Options::Mode::kWindow, "--seed needs a whole number"},
      {{"--frames", "4294967297"}, Options::Mode::kWindow, "--frames needs a whole number"},
      {{"--frames", "0"}, Options::Mode::kWindow, "--frames needs a whole number"},
      {{"--window", "99999999999x720"}, Options::Mode::kWindow, "--window needs a size"},
      {{"--window", "1280x720x"}, Options::Mode::kWindow, "--window needs a size"},
      {{"--window", "0x720"}, Options::Mode::kWindow, "--window needs a size"},
  };
  for (const Case& c : cases) {
    ParsedOptions p = ParseOptions(c.args);
    // Tests the first character: an empty string means that the arguments must parse, and p.error
    // must then be empty too.
    if (*c.error) {
      EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    } else {
      EXPECT_EQ(p.error, "");
      EXPECT_EQ(p.options.mode, c.mode);
    }
  }
  ParsedOptions w = ParseOptions({"--window", "1024x768", "--frames", "10"});
  EXPECT_EQ(w.options.window_width, 1024);
  EXPECT_EQ(w.options.window_height, 768);
  EXPECT_EQ(w.options.frames, 10);
  // The largest value of 64 unsigned bits, 2^64 - 1, is still a valid seed; the table above
  // refuses the number one higher.
  ParsedOptions seed = ParseOptions({"--seed", "18446744073709551615"});
  ASSERT_TRUE(seed.options.seed.has_value());
  EXPECT_EQ(*seed.options.seed, 18446744073709551615u);
}

class Clicker : public engine::Component {
 public:
  // These names must match the ones given to AddOnClick in the fixture, and they are what follows
  // the '#' in a target.
  static void Reflect(engine::TypeBuilder<Clicker>& t) {
    t.Operation("SelectCake", &Clicker::SelectCake).Operation("Back", &Clicker::Back);
  }
  void SelectCake(int) {}
  void Back() {}
};

// Builds one tree for the target tests. Canvas has the children Selection, Cake, Cake, Cake, Back
// and Panel, in that order, and each Cake holds one Marker. The equal names are deliberate: they
// make lookups by name ambiguous, so that a button's argument is needed to pick one cake.
class TargetTest : public ::testing::Test {
 protected:
  TargetTest() {
    // The types are registered before the runtime is made from the registry and before components
    // of those types are added.
    engine::RegisterPlatformTypes(types_);
    types_.Add<Clicker>("Clicker");
    runtime_ = std::make_unique<engine::Runtime>(types_, engine::RuntimeOptions{});
    engine::World& w = runtime_->world();
    engine::Object& root = w.CreateObject("Canvas");
    engine::Object& director = w.CreateObject("Selection", &root);
    director.AddComponent<Clicker>();
    for (int i = 0; i < 3; ++i) {
      engine::Object& button = w.CreateObject("Cake", &root);
      w.CreateObject("Marker", &button);
      // The loop index becomes the click argument, so "#SelectCake(1)" means the second cake
      // although all three share the name and the path.
      button.AddComponent<engine::Button>().AddOnClick({&director, "SelectCake", i});
    }
    engine::Object& back = w.CreateObject("Back", &root);
    back.AddComponent<engine::Button>().AddOnClick({&director, "Back", {}});
    engine::Object& hidden = w.CreateObject("Panel", &root);
    // Panel is the one inactive object; a default lookup must miss it.
    hidden.SetActive(false);
  }
  engine::World& world() { return runtime_->world(); }
  // Declared before runtime_, so it is destroyed after it; the runtime is built from this registry
  // and goes first.
  engine::TypeRegistry types_;
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(TargetTest, EveryKindOfTarget) {
  // Child 0 is Selection, so the cakes are children 1 to 3 and child 2 is the cake bound with
  // argument 1.
  engine::Object* second_cake = world().Find("Canvas")->Child(2);
  // Covers a path, a bare name, '@' with a component type, '#' with a bound operation and optional
  // argument, and steps below a target by name or by [index]. A name that fits several objects is
  // an error with their count, not a pick of the first. Indices such as [0abc], [+0] and [ 0]
  // would reach Marker if the number were read leniently, so they must fail.
  struct Case {
    const char* target;
    std::string path;  // "" when not found
    const char* error;
  } cases[] = {
      {"Canvas/Selection", "Canvas/Selection", ""},
      {"Selection", "Canvas/Selection", ""},
      {"@Clicker", "Canvas/Selection", ""},
      {"#Back", "Canvas/Back", ""},
      {"#SelectCake(1)/[0]", "Canvas/Cake/Marker", ""},
      {"#SelectCake(1)/Marker", "Canvas/Cake/Marker", ""},
      {"Cake", "", "3 active objects are named \"Cake\""},
      {"#SelectCake", "", "3 active objects are a button bound to SelectCake"},
      {"#SelectCake(7)", "", "no active object is a button bound to SelectCake(7)"},
      {"@Oven", "", "no active object is carrying a Oven"},
      {"Panel", "", "no active object is named \"Panel\""},
      {"#Back/[3]", "", "has 0 children, so no child [3]"},
      // An index that is not a count of children is no child either.
      {"#SelectCake(1)/[abc]", "", "\"Canvas/Cake\" has 1 children, so no child [abc]"},
      {"#SelectCake(1)/[99999999999999999999]", "", "has 1 children, so no child [9999"},
      {"#SelectCake(1)/[18446744073709551615]", "", "has 1 children, so no child [1844"},
      {"#SelectCake(1)/[0abc]", "", "has 1 children, so no child [0abc]"},
      {"#SelectCake(1)/[-1]", "", "has 1 children, so no child [-1]"},
      {"#SelectCake(1)/[ 0]", "", "has 1 children, so no child [ 0]"},
      {"#SelectCake(1)/[+0]", "", "has 1 children, so no child [+0]"},
  };
  for (const Case& c : cases) {
    TargetLookup found = FindTarget(world(), c.target);
    // A failed lookup must give both a null object and a reason; a successful one is checked by
    // the path of what it found.
    if (c.path.empty()) {
      EXPECT_EQ(found.object, nullptr) << c.target;
      EXPECT_NE(found.error.find(c.error), std::string::npos) << c.target << ": " << found.error;
    } else {
      ASSERT_NE(found.object, nullptr) << c.target << ": " << found.error;
      EXPECT_EQ(found.object->Path(), c.path) << c.target;
    }
  }
  // The three cakes have the same path, so only comparing pointers proves that the right one was
  // chosen.
  EXPECT_EQ(FindTarget(world(), "#SelectCake(1)").object, second_cake);
  EXPECT_NE(FindTarget(world(), "Panel", /*active_only=*/false).object, nullptr);
}

}  // namespace
}  // namespace cakeparty
