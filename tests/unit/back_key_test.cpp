#include <gtest/gtest.h>

#include "platform/backend/sdl/back_key.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "tests/unit/test_world.h"

namespace engine::sdl {
namespace {

class BackKeyTest : public ::testing::Test {
 protected:
  Button& AddButton(const std::string& name, const std::string& operation) {
    Object& object = test_.world().CreateObject(name);
    Button& button = object.AddComponent<Button>();
    button.AddOnClick({&object, operation, {}});
    return button;
  }
  engine::testing::TestRuntime test_;
};

TEST_F(BackKeyTest, FindsTheFrontMostButtonThatAcceptsAPress) {
  AddButton("Play", "StartGame");
  EXPECT_EQ(FindBackButton(test_.world()), nullptr);

  Button& back = AddButton("Back", kBackOperation);
  EXPECT_EQ(FindBackButton(test_.world()), &back);

  Button& dialog_back = AddButton("DialogBack", kBackOperation);
  EXPECT_EQ(FindBackButton(test_.world()), &dialog_back);

  dialog_back.SetInteractable(false);
  EXPECT_EQ(FindBackButton(test_.world()), &back);
  back.object().SetActive(false);
  EXPECT_EQ(FindBackButton(test_.world()), nullptr);
}

}  // namespace
}  // namespace engine::sdl
