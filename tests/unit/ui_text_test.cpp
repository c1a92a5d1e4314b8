/*
 * Checks that a Text component takes its fields from scene JSON, that SetText replaces the loaded
 * string, and which defaults apply without any JSON.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::FakeFieldContext;
using testing::TestRuntime;

TEST(TextTest, FieldsFromTheSceneAndSetText) {
  TestRuntime rt;
  FakeFieldContext ctx{rt.world(), rt.world().assets()};
  Object& object = rt.world().CreateObject("Label");
  Text& text = ctx.Add<Text>(object, nlohmann::json::parse(R"({
    "text": "Hello", "font_size": 0.8, "color": "#00FF00", "alignment": "right",
    "bold": true})"));
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(text.GetText(), "Hello");
  EXPECT_FLOAT_EQ(text.FontSize(), 0.8f);
  // The colour's green byte FF is read as 1, so channels run from 0 to 1.
  EXPECT_FLOAT_EQ(text.GetColor().g, 1);
  EXPECT_EQ(text.Alignment(), TextAlignment::kRight);
  EXPECT_TRUE(text.Bold());
  text.SetText("Bye");
  EXPECT_EQ(text.GetText(), "Bye");

  // AddComponent passes no JSON, so these values are the component's own defaults.
  Text& plain = rt.world().CreateObject("Plain").AddComponent<Text>();
  EXPECT_FLOAT_EQ(plain.FontSize(), 0.5f);
  EXPECT_EQ(plain.Alignment(), TextAlignment::kCenter);
}

}  // namespace
}  // namespace engine
