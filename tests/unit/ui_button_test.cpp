/*
 * Checks a button's click bindings, its press effect on scale, and when it accepts a press.
 * Bindings name a target object, an operation and an argument; CallRecorder offers operations for
 * three kinds of argument and writes each call into a list shared by the fixture, so the order of
 * calls across objects can be compared. Binding faults found while loading fields gather in
 * ctx_.errors, while those found at click time arrive as log lines in logs_.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::FakeFieldContext;
using testing::TestRuntime;

// Writes each call it receives, with its argument and its object, into a shared list.
class CallRecorder : public Component {
 public:
  // Bindings find an operation by the name given here, so these strings must match those in the
  // tests' JSON and AddOnClick calls.
  static void Reflect(TypeBuilder<CallRecorder>& type) {
    type.Operation("Take", &CallRecorder::Take)
        .Operation("Name", &CallRecorder::Name)
        .Operation("Pick", &CallRecorder::Pick);
  }
  // Not owned, and must be set before any operation runs, since Note writes through it unchecked;
  // WithRecorder sets it.
  std::vector<std::string>* calls = nullptr;

  void Take(int n) { Note("Take(" + std::to_string(n) + ")"); }
  void Name(const std::string& s) { Note("Name(" + s + ")"); }
  void Pick(Object* o) { Note("Pick(" + (o ? o->Name() : std::string("none")) + ")"); }

 private:
  void Note(const std::string& call) { calls->push_back(object().Name() + "." + call); }
};

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    world_.types().Add<CallRecorder>("CallRecorder");
    // The trace carries other events too, so those that are not log lines are dropped here.
    world_.trace().Listen([this](const nlohmann::json& e) {
      if (e["event"] == "log") logs_.push_back(e["line"]);
    });
  }

  Object& WithRecorder(const std::string& name) {
    Object& object = world_.CreateObject(name);
    object.AddComponent<CallRecorder>().calls = &calls_;
    return object;
  }

  // The order matters: world_ refers into rt_, and ctx_ is built from world_.
  TestRuntime rt_;
  World& world_ = rt_.world();
  FakeFieldContext ctx_{world_, world_.assets()};
  std::vector<std::string> calls_;
  std::vector<std::string> logs_;
};

TEST_F(ButtonTest, ClickCallsEveryBindingInOrderWithItsArgument) {
  WithRecorder("Selection");
  world_.CreateObject("Bowl");
  Object& play = WithRecorder("Play");
  // The second binding names no target and so calls the button's own object, which is why "Play"
  // needs a recorder too.
  Button& button = ctx_.Add<Button>(play, nlohmann::json::parse(R"({"on_click": [
    {"target": "Selection", "operation": "Take", "arg": 2},
    {"operation": "Name", "arg": "cake"},
    {"target": "Selection", "operation": "Pick", "arg_object": "Bowl"},
    {"target": "Selection", "operation": "Take", "arg": -1}]})"));
  // The message is built only when the check fails, so errors[0] is not read from an empty list.
  ASSERT_TRUE(ctx_.errors.empty()) << ctx_.errors[0];

  button.Click();
  EXPECT_EQ(calls_, (std::vector<std::string>{"Selection.Take(2)", "Play.Name(cake)",
                                              "Selection.Pick(Bowl)", "Selection.Take(-1)"}));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(ButtonTest, FailedCallLogsOneLineAndTheRestStillRun) {
  Object& target = WithRecorder("Panel");
  Object& gone = WithRecorder("Gone");
  Button& button = world_.CreateObject("Go").AddComponent<Button>();
  button.AddOnClick({&target, "Missing", {}});
  button.AddOnClick({&gone, "Take", 1});
  button.AddOnClick({&target, "Take", 3});
  // Destroyed after it was bound, so the binding outlives its target and the click has to cope
  // with that.
  world_.Destroy(gone);

  button.Click();
  EXPECT_EQ(calls_, std::vector<std::string>{"Panel.Take(3)"});
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_NE(logs_[0].find("Missing"), std::string::npos) << logs_[0];
  // The log line gives the call with its argument, as the recorder would have written it.
  EXPECT_NE(logs_[1].find("Take(1)"), std::string::npos) << logs_[1];
}

TEST_F(ButtonTest, BindingToAnUnknownOperationIsReportedAtLoad) {
  WithRecorder("Panel");
  ctx_.Add<Button>(world_.CreateObject("Go"), nlohmann::json::parse(R"({"on_click": [
                     {"target": "Panel", "operation": "Take", "arg": "two"},
                     {"target": "Panel", "operation": "Jump"}]})"));
  // One error for each binding: "two" cannot be passed to an operation that takes a whole number,
  // and "Jump" is not registered.
  EXPECT_EQ(ctx_.errors.size(), 2u);
}

TEST_F(ButtonTest, PressShrinksAndReleaseRestoresTheScale) {
  Object& object = world_.CreateObject("Play");
  object.transform().SetLocalScale({2, 3, 1});
  Button& button = ctx_.Add<Button>(object, nlohmann::json::parse(R"({"press_scale": 0.5})"));

  button.SetPressed(true);
  // The press scale multiplies the authored x and y, 2 * 0.5 = 1 and 3 * 0.5 = 1.5, and leaves z
  // at 1.
  EXPECT_EQ(object.transform().LocalScale(), (Vec3{1, 1.5f, 1}));
  button.SetPressed(true);  // a second press does not shrink further
  EXPECT_EQ(object.transform().LocalScale(), (Vec3{1, 1.5f, 1}));
  button.SetPressed(false);
  EXPECT_EQ(object.transform().LocalScale(), (Vec3{2, 3, 1}));
}

TEST_F(ButtonTest, ReleaseLeavesAScaleThatChangedWhilePressed) {
  Object& object = world_.CreateObject("Play");
  Button& button = object.AddComponent<Button>();
  button.SetPressed(true);
  // Release has to notice that the scale is no longer the one the press set; putting back the old
  // scale here would undo the other change.
  object.transform().SetLocalScale({1.2f, 1.2f, 1});  // a pop tween took over
  button.SetPressed(false);
  EXPECT_EQ(object.transform().LocalScale(), (Vec3{1.2f, 1.2f, 1}));
}

TEST_F(ButtonTest, HidingAPressedButtonRestoresItsScale) {
  Object& object = world_.CreateObject("Play");
  Button& button = object.AddComponent<Button>();
  button.SetPressed(true);
  // No release follows a press on a hidden button, so hiding must itself end the press and give
  // the scale back.
  object.SetActive(false);
  EXPECT_EQ(object.transform().LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, TargetImageIsTheImageOnItsObject) {
  Object& object = world_.CreateObject("Play");
  Button& button = object.AddComponent<Button>();
  EXPECT_EQ(button.TargetImage(), nullptr);
  // The same button is asked again after each change, so an earlier null answer must not be
  // remembered.
  world_.CreateObject("Child", &object).AddComponent<Image>();
  EXPECT_EQ(button.TargetImage(), nullptr) << "a child's image is not the button's";
  Image& image = object.AddComponent<Image>();
  EXPECT_EQ(button.TargetImage(), &image);
}

TEST_F(ButtonTest, AcceptsPressOnlyWhenInteractableEnabledAndActive) {
  Object& object = world_.CreateObject("Play");
  Button& button = object.AddComponent<Button>();
  EXPECT_TRUE(button.AcceptsPress());
  button.SetInteractable(false);
  EXPECT_FALSE(button.AcceptsPress());
  // Made interactable again first, so that the refusal below comes from the inactive object alone.
  button.SetInteractable(true);
  object.SetActive(false);
  EXPECT_FALSE(button.AcceptsPress());
}

}  // namespace
}  // namespace engine
