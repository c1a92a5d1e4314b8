/*
 * Runs `inspect` and `call` script lines through the headless runner on a small scene built by
 * hand, and reads the outcome from the JSON lines it prints. Play keeps each line both as text and
 * parsed, so a test can check the exact form or just the values. It adds to what earlier plays
 * left, so a test that plays repeatedly has to clear the events itself. The last two tests need no
 * runtime: they check how script lines and command-line options are parsed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/script.h"
#include "game/flow/splash.h"
#include "game/game_types.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/unit/fake_field_context.h"

namespace cakeparty {
namespace {

using nlohmann::json;

// A component for the operations a script calls, with its result in a field.
class Tally : public engine::Component {
 public:
  // `inspect` prints the fields and `call` finds the operations under these names; a call that
  // fits none of them gets the operations listed in its failure.
  static void Reflect(engine::TypeBuilder<Tally>& t) {
    t.Field("total", &Tally::total)
        .Field("tracked", &Tally::tracked)
        .Operation("Add", &Tally::Add)
        .Operation("Reset", &Tally::Reset)
        .Operation("Track", &Tally::Track);
  }
  void Add(int n) { total += n; }
  void Reset() { total = 0; }
  void Track(engine::Object* object) { tracked = object; }
  int total = 0;
  engine::Ref<engine::Object> tracked;
};

// Canvas (at [1, 2], turned 15 degrees, scaled 2)
//   Bar      an Image, turned 30 degrees more
//   Loader   a Splash filling Bar
//   Label    a Text, and a Button that sets it to "hi"
//   Tally
//   Panel    inactive
//     Hint   a Button that sets Label to "bye"
class InspectTest : public ::testing::Test {
 protected:
  InspectTest() {
    // The types are registered before the runtime is built on them, and the field context is made
    // last because it needs the runtime's world and assets.
    engine::RegisterPlatformTypes(types_);
    game::RegisterGameTypes(types_);
    types_.Add<Tally>("Tally");
    engine::RuntimeOptions options;
    options.seed = 1;
    runtime_ = std::make_unique<engine::Runtime>(types_, std::move(options));
    ctx_.emplace(runtime_->world(), runtime_->assets());
    engine::World& w = runtime_->world();
    engine::Object& canvas = w.CreateObject("Canvas");
    canvas.transform().SetLocalPosition({1, 2, 0});
    canvas.transform().SetLocalRotation(15);
    canvas.transform().SetLocalScale({2, 2, 1});
    engine::Object& bar = w.CreateObject("Bar", &canvas);
    bar.transform().SetLocalRotation(30);
    Add<engine::Image>(bar, R"({"color": "#ff8fb180", "fill_method": "horizontal",
                                "fill_amount": 0.3, "size": [4, 0.5]})");
    // Objects that another's fields name are created first: Bar before Loader, and Label before
    // Hint.
    Add<game::Splash>(w.CreateObject("Loader", &canvas), R"({"fillbar": "Canvas/Bar"})");
    engine::Object& label = w.CreateObject("Label", &canvas);
    Add<engine::Text>(label, R"({"text": "", "font_size": 0.6})");
    Add<engine::Button>(label, R"({"on_click": [{"operation": "SetText", "arg": "hi"}]})");
    Add<Tally>(w.CreateObject("Tally", &canvas), "{}");
    engine::Object& panel = w.CreateObject("Panel", &canvas);
    // Only the panel is switched off. Hint is itself left on, so when `inspect` reports it as not
    // active, that answer takes its parent into account.
    panel.SetActive(false);
    Add<engine::Button>(w.CreateObject("Hint", &panel),
                        R"({"on_click": [{"target": "Canvas/Label", "operation": "SetText",
                                          "arg": "bye"}]})");
  }

  template <class T>
  void Add(engine::Object& object, const char* fields) {
    ctx_->Add<T>(object, json::parse(fields));
    EXPECT_TRUE(ctx_->errors.empty()) << ctx_->errors.front();
  }

  // Plays the script; returns its exit code and keeps the trace lines.
  int Play(const std::string& script) {
    // The runner is new for each script but the runtime stays, so changes made by one script are
    // still there for the next.
    std::ostringstream out;
    HeadlessRunner runner(*runtime_, out, nullptr);
    int code = runner.Run(ParseScript(script), "test.script");
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      lines_.push_back(line);
      // Parsing throws on a line that is not JSON, so each play also checks that the whole trace
      // is well formed.
      events_.push_back(json::parse(line));
    }
    return code;
  }

  std::vector<json> Events(const std::string& name) const {
    std::vector<json> found;
    for (const json& e : events_) {
      if (e["event"] == name) found.push_back(e);
    }
    return found;
  }

  // Gives the first such line as printed, or an empty text. The parsed form would lose the order
  // of the keys and the two decimals of a time such as 0.00.
  std::string Line(const std::string& name) const {
    for (const std::string& line : lines_) {
      if (line.find("\"event\":\"" + name + "\"") != std::string::npos) return line;
    }
    return "";
  }

  engine::TypeRegistry types_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::optional<engine::testing::FakeFieldContext> ctx_;
  std::vector<std::string> lines_;
  std::vector<json> events_;
};

TEST_F(InspectTest, EveryKindOfTargetReachesActiveAndInactiveObjects) {
  // The same objects are reached by path, by bare name, by component type after "@", and by what a
  // button calls after "#". The argument matters in the last: "hi" finds Label and "bye" finds
  // Hint, though both call SetText.
  struct Case {
    const char* target;
    const char* path;
    bool active;
  } cases[] = {
      {"Canvas/Bar", "Canvas/Bar", true},
      {"Bar", "Canvas/Bar", true},
      {"@Splash", "Canvas/Loader", true},
      {"#SetText(hi)", "Canvas/Label", true},
      {"#SetText(bye)", "Canvas/Panel/Hint", false},
      {"Panel", "Canvas/Panel", false},
      {"Canvas/Panel/Hint", "Canvas/Panel/Hint", false},
  };
  std::string script;
  // All targets go into one script, so the events come out in the order of the cases and can be
  // matched by index.
  for (const Case& c : cases) script += std::string("inspect ") + c.target + "\n";
  ASSERT_EQ(Play(script), 0);
  std::vector<json> inspected = Events("inspect");
  ASSERT_EQ(inspected.size(), 7u);
  for (std::size_t i = 0; i < inspected.size(); ++i) {
    EXPECT_EQ(inspected[i]["target"], cases[i].target);
    EXPECT_EQ(inspected[i]["path"], cases[i].path) << cases[i].target;
    EXPECT_EQ(inspected[i]["active"], cases[i].active) << cases[i].target;
  }
}

TEST_F(InspectTest, PrintsPlacementAndEveryFieldInItsSceneFileForm) {
  ASSERT_EQ(Play("inspect Bar\ninspect Loader\n"), 0);
  // The rotation is 15 + 30 = 45 and the position is the canvas's, so both are given in the world.
  // The scale stays 1 under a canvas scaled 2, so it is the object's own. The colour comes back in
  // capitals.
  EXPECT_EQ(Line("inspect"),
            R"({"t":0.00,"event":"inspect","target":"Bar","path":"Canvas/Bar","active":true,)"
            R"("sibling_index":0,"position":[1,2,0],"rotation":45,"scale":[1,1,1],)"
            R"("components":[{"type":"Image","enabled":true,"sprite":null,"color":"#FF8FB180",)"
            R"("fill_method":"horizontal","fill_amount":0.3,"fill_reversed":false,)"
            R"("size":[4,0.5],"native_size":false,"raycast_target":true}]})");
  json loader = Events("inspect")[1];
  EXPECT_EQ(loader["sibling_index"], 1);
  EXPECT_EQ(loader["scale"], json::parse("[1, 1, 1]"));
  // A reference to an object is printed as its path, the same form in which the fixture gave it.
  EXPECT_EQ(loader["components"], json::parse(R"([{"type": "Splash", "enabled": true,
                                                    "fillbar": "Canvas/Bar"}])"));
}

TEST_F(InspectTest, ATargetThatIsNowhereFails) {
  // An exit code of 1 and a single `fail` event are what a script's failed command leaves behind.
  EXPECT_EQ(Play("inspect Nowhere\n"), 1);
  ASSERT_EQ(Events("fail").size(), 1u);
  EXPECT_EQ(Events("fail")[0]["found"], "no object is named \"Nowhere\"");
}

TEST_F(InspectTest, CallRunsTheOperationWithItsArgumentAndTakesNoTime) {
  ASSERT_EQ(Play("wait 0.5\n"
                 "call @Tally Add 2\n"
                 "call Canvas/Tally Add -5\n"
                 "call Label SetText hello there\n"
                 "call @Tally Track Canvas/Panel/Hint\n"
                 "inspect Tally\n"
                 "inspect Label\n"),
            0);
  json tally = Events("inspect")[0]["components"][0];
  // 2 - 5 = -3, so a negative number is accepted and both ways of naming the target reach the same
  // component.
  EXPECT_EQ(tally["total"], -3);
  // An inactive object can be passed as an argument, and the field then prints its path.
  EXPECT_EQ(tally["tracked"], "Canvas/Panel/Hint");
  // The rest of the line is one argument, spaces included.
  EXPECT_EQ(Events("inspect")[1]["components"][0]["text"], "hello there");
  // Everything after the wait's own line happened at its end.
  for (std::size_t i = 1; i < events_.size(); ++i) EXPECT_EQ(events_[i]["t"], 0.5) << lines_[i];
}

TEST_F(InspectTest, ACallThatDoesNotFitFailsWithWhatItExpected) {
  // A near miss gets a suggestion, and a name unlike the others gets the full list. 4294967297 is
  // 2^32 + 1, which would turn into 1 if it were cut to 32 bits, so it has to be refused; 2.5 is
  // refused too and not rounded.
  struct Case {
    const char* line;
    const char* expected;
    const char* found;
  } cases[] = {
      {"call @Tally Ad 2", "an operation Ad on Canvas/Tally",
       "no component of \"Canvas/Tally\" has it (did you mean \"Add\"?)"},
      {"call @Tally Multiply 2", "an operation Multiply on Canvas/Tally",
       "no component of \"Canvas/Tally\" has it (it has: Add, Reset, Track)"},
      {"call @Tally Add two", "Add with a whole number", "\"two\""},
      {"call @Tally Add", "Add with a whole number", "no argument"},
      {"call @Tally Add 4294967297", "Add with a whole number",
       "\"4294967297\" (whole numbers go from -2147483648 to 2147483647)"},
      {"call @Tally Add 2.5", "Add with a whole number",
       "\"2.5\" (whole numbers go from -2147483648 to 2147483647)"},
      {"call @Tally Reset 3", "Reset with no argument", "the argument \"3\""},
      {"call @Tally Track Nowhere", "Track with an object (a target)",
       "no object is named \"Nowhere\""},
      {"call @Oven Add 1", "a target @Oven", "no object is carrying a Oven"},
  };
  for (const Case& c : cases) {
    // Play adds to the events, so the failures of earlier cases would otherwise be counted with
    // this one.
    events_.clear();
    EXPECT_EQ(Play(std::string(c.line) + "\n"), 1) << c.line;
    ASSERT_EQ(Events("fail").size(), 1u) << c.line;
    EXPECT_EQ(Events("fail")[0]["expected"], c.expected) << c.line;
    EXPECT_EQ(Events("fail")[0]["found"], c.found) << c.line;
  }
}

TEST(InspectAndCallLinesTest, ParseIntoTargetOperationAndArgument) {
  // A "#" that begins a target belongs to it, while the one after spaces in the second line starts
  // a comment, so that command's argument is just "2".
  ParsedScript s = ParseScript(
      "inspect #SelectCake(2)/[0]\n"
      "call Canvas/Selection SelectCake 2   # the third cake\n"
      "call @SoundManager MUSIC_OFF\n"
      "call Label SetText two words\n"
      "inspect\ncall Label\n");
  ASSERT_EQ(s.commands.size(), 4u);
  EXPECT_EQ(s.commands[0].target, "#SelectCake(2)/[0]");
  EXPECT_EQ(s.commands[1].target, "Canvas/Selection");
  EXPECT_EQ(s.commands[1].name, "SelectCake");
  EXPECT_EQ(s.commands[1].arg, "2");
  // The flag tells a call without an argument from one that has some, which matters to operations
  // that take none.
  EXPECT_FALSE(s.commands[2].has_arg);
  EXPECT_EQ(s.commands[3].arg, "two words");
  // A line that lacks its target or operation yields an error and no command, and the parsing goes
  // on to the next. Lines are counted from 1.
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_NE(s.errors[0].find("line 5: usage: inspect TARGET"), std::string::npos);
  EXPECT_NE(s.errors[1].find("line 6: usage: call TARGET OPERATION [ARG]"), std::string::npos);
}

TEST(SceneOptionTest, StartsWhereAskedWhenPlaying) {
  // The name is passed on as written; whether such a scene exists is not asked here. An empty
  // `error` marks a case that must parse.
  struct Case {
    std::vector<std::string> args;
    const char* scene;
    const char* error;
  } cases[] = {
      {{"--headless", "--script", "a.script", "--scene", "CakeSelection"}, "CakeSelection", ""},
      {{"--scene", "2_Selection"}, "2_Selection", ""},
      {{"--scene"}, "", "--scene needs a scene name"},
      {{"--check", "--scene", "Order"}, "", "--scene is for playing"},
  };
  for (const Case& c : cases) {
    ParsedOptions p = ParseOptions(c.args);
    // Looks at the first character to see whether an error is expected. The message is then only
    // searched for the words, and the options are not examined.
    if (*c.error) {
      EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    } else {
      EXPECT_EQ(p.error, "");
      EXPECT_EQ(p.options.scene, c.scene);
    }
  }
}

}  // namespace
}  // namespace cakeparty
