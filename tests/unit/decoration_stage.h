#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/script_call.h"
#include "app/target_resolver.h"
#include "game/decoration/decoration.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "tests/unit/game_stage_test.h"

namespace game::testing {

// The seven categories in the order of their buttons and grids.
struct Category {
  const char* apply;   // the operation its item buttons are bound to
  const char* sprite;  // item n shows sprite + (n + 1)
  Decoration::ObjectRef Decoration::*layer;
};
inline constexpr Category kCategories[] = {
    {"ApplyStand", "stand_", &Decoration::cakeStand},
    {"ApplyToppings", "topping_", &Decoration::toppingLayer},
    {"ApplyEyes", "eyes_", &Decoration::eyesLayer},
    {"ApplyBunties", "bunting_", &Decoration::buntiesLayer},
    {"ApplyCupCake", "cupcake_", &Decoration::cupcakeLayer},
    {"ApplyStick", "stick_", &Decoration::stickLayer},
    {"ApplyUnicorn", "unicorn_", &Decoration::unicornLayer},
};
inline constexpr int kCategoryCount = 7;
inline constexpr int kItems = 5;

// The decoration board as the player meets it: category and item presses through the pointer,
// and what the board, the cake and the judges show.
class DecorationStageTest : public GameStageTest {
 public:
  static constexpr double kSlide = 0.25;

 protected:
  explicit DecorationStageTest(std::uint64_t seed = 1234) : GameStageTest(seed) {}

  void Open(int cake = kDefaultCake) { OpenStage(scenes::kCakeDecoration, cake); }

  Decoration& Board() { return rt_.Get<Decoration>("Director"); }
  engine::Object& Layer(int category) { return *(Board().*kCategories[category].layer); }
  engine::Object& Grid(int category) { return *Board().gridsList.at(category); }
  engine::Object& Tick(int category, int item) {
    return *Grid(category).Child(0)->Child(0)->Child(item)->Child(0);
  }
  bool Shown(engine::Object& object) { return object.ActiveInHierarchy(); }
  bool SubmitShown() { return Shown(*Board().submitButton); }
  float GridX(int category) { return Grid(category).transform().Position().x; }
  float InX() { return Board().gridInPos->transform().Position().x; }
  float OutX() { return Board().gridOutPos->transform().Position().x; }
  static engine::Image& ImageOf(engine::Object& object) {
    return *object.GetComponent<engine::Image>();
  }
  static std::string SpriteName(engine::Object& object) {
    const engine::Sprite* sprite = ImageOf(object).GetSprite();
    return sprite ? sprite->name : "(none)";
  }
  static std::string ItemSprite(int category, int item) {
    return kCategories[category].sprite + std::to_string(item + 1);
  }

  // A tap as GameSceneRuntime::Tap makes it; `held` runs after the press frame, before the
  // release in which a button clicks.
  template <class Held>
  void Tap(const std::string& target, Held held) {
    rt_.finger().Press(cakeparty::AimPoint(Obj(target)));
    held();
    rt_.finger().Release();
  }
  static std::string CategoryButton(int category) {
    return "#SelectGrid(" + std::to_string(category) + ")";
  }
  static std::string ItemButton(int category, int item) {
    return "#" + std::string(kCategories[category].apply) + "(" + std::to_string(item) + ")";
  }

  // Presses the category's button and waits until its grid has slid in.
  void ShowGrid(int category) {
    rt_.Tap(CategoryButton(category));
    rt_.Run(2 * kSlide + kFrame);
  }
  // Picks the item as a player does: its category first if another is shown.
  void Pick(int category, int item) {
    if (std::abs(GridX(category) - InX()) > kPlace) ShowGrid(category);
    rt_.Tap(ItemButton(category, item));
  }
  // The operation a script's `call` runs, with no button pressed.
  void Call(const std::string& operation, const std::string& arg = "", bool has_arg = false) {
    cakeparty::StepFailure failure =
        cakeparty::CallOperation(rt_.world(), "Director", operation, arg, has_arg);
    ASSERT_FALSE(failure.failed()) << failure.expected << ": " << failure.found;
  }

  // Every category decorated with its first item, and the submit button popped in.
  void DecorateAll() {
    for (int c = 0; c < kCategoryCount; ++c) Pick(c, 0);
    ASSERT_TRUE(SubmitShown());
    rt_.Run(0.5);
  }
  // Presses the submit button; returns the time of the press.
  double Submit() {
    rt_.Tap("#SubmitForReview");
    return rt_.Now();
  }

  // The times after `since` at which events of the kind started whose name begins with `name`.
  std::vector<double> TimesAfter(const std::string& kind, const std::string& name, double since) {
    std::vector<double> out;
    for (const auto& e : rt_.Events(kind)) {
      const auto& field = kind == "pref" ? e.fields["key"] : e.fields["name"];
      if (e.t >= since - kTime && field.get<std::string>().rfind(name, 0) == 0) {
        out.push_back(e.t - since);
      }
    }
    return out;
  }
};

}  // namespace game::testing
