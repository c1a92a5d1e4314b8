#include "game/ui/grown_ups_gate.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/flow/catalogue.h"
#include "game/flow/settings.h"
#include "platform/system/app_services.h"
#include "platform/ui/text.h"
#include "tests/unit/ui_stage.h"

namespace game {
namespace {

constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};

// What the gate shows: the number asked for (as a digit) and the digits of the four buttons.
struct Layout {
  int asked = -1;
  std::array<std::string, GrownUpsGate::kChoices> digits;
  friend bool operator==(const Layout&, const Layout&) = default;
};

class GrownUpsGateTest : public testing::UiStageTest {
 protected:
  std::string TextOf(const std::string& path) {
    return Obj(path).GetComponent<engine::Text>()->GetText();
  }
  std::string Digit(int i) { return "Dialogues/Gate/Digit" + std::to_string(i); }

  // Opens the gate through its button and reads it as a grown-up would.
  Layout OpenGate() {
    rt_.Tap("Buttons/OpenGate");
    Layout layout;
    const std::string question = TextOf("Dialogues/Gate/Question");
    for (int n = 0; n < 10; ++n) {
      if (question == std::string("tap the number ") + kWords[n]) layout.asked = n;
    }
    EXPECT_GE(layout.asked, 0) << "not a question: " << question;
    for (int i = 0; i < GrownUpsGate::kChoices; ++i) layout.digits[i] = TextOf(Digit(i));
    return layout;
  }
  int RightButton(const Layout& layout) {
    for (int i = 0; i < GrownUpsGate::kChoices; ++i) {
      if (layout.digits[i] == std::to_string(layout.asked)) return i;
    }
    ADD_FAILURE() << "the number asked for is on no button";
    return 0;
  }
  void ExpectClosedWithin(double seconds) {
    rt_.Run(seconds);
    EXPECT_FALSE(Shown("Dialogues/Gate"));
    EXPECT_FALSE(Shown("Dialogues"));
  }
};

TEST_F(GrownUpsGateTest, RightDigitOpensTheStorePageOnceAndCloses) {
  Open();
  const Layout layout = OpenGate();
  rt_.ClearEvents();
  rt_.Tap(Digit(RightButton(layout)));
  ASSERT_EQ(rt_.Events("url").size(), 1u);
  EXPECT_EQ(rt_.Events("url")[0].fields["address"],
            settings::StoreDetailsAddress(engine::AppServices::kApplicationId));
  EXPECT_EQ(rt_.world().prefs().GetInt(prefs::kHasRated, 0), 1);

  // A second tap while the gate closes is no second answer.
  rt_.Tap(Digit(RightButton(layout)));
  EXPECT_EQ(rt_.Events("url").size(), 1u);
  ExpectClosedWithin(1);
}

TEST_F(GrownUpsGateTest, WrongDigitOnlyCloses) {
  for (int wrong = 1; wrong < GrownUpsGate::kChoices; ++wrong) {
    SCOPED_TRACE(std::to_string(wrong) + " buttons on from the right one");
    Open();
    const Layout layout = OpenGate();
    rt_.ClearEvents();
    rt_.Tap(Digit((RightButton(layout) + wrong) % GrownUpsGate::kChoices));
    EXPECT_TRUE(rt_.Events("url").empty());
    EXPECT_TRUE(rt_.Events("pref").empty());
    ExpectClosedWithin(1 + 2 * kFrame);
  }
}

TEST_F(GrownUpsGateTest, EachShowingAsksAgainWithTheDigitsInANewOrder) {
  auto showings = [this](std::uint64_t seed) {
    rt_.world().random().Seed(seed);
    Open();
    std::vector<Layout> layouts;
    for (int i = 0; i < 40; ++i) {
      layouts.push_back(OpenGate());
      rt_.Tap("Dialogues/Gate/Close");
      rt_.Run(1.1);
    }
    return layouts;
  };
  const std::vector<Layout> layouts = showings(7);

  std::set<int> right_buttons;
  std::set<std::string> digits_seen;
  for (const Layout& layout : layouts) {
    std::set<std::string> shown(layout.digits.begin(), layout.digits.end());
    EXPECT_EQ(shown.size(), 4u) << "four different digits";
    for (const std::string& digit : shown) {
      ASSERT_EQ(digit.size(), 1u);
      EXPECT_TRUE(digit[0] >= '1' && digit[0] <= '9') << digit;
      digits_seen.insert(digit);
    }
    right_buttons.insert(RightButton(layout));
  }
  EXPECT_EQ(right_buttons.size(), 4u) << "the right answer moves between the buttons";
  EXPECT_EQ(digits_seen.size(), 9u) << "every digit but zero comes up";

  EXPECT_EQ(showings(7), layouts) << "the same seed, the same questions";
  EXPECT_NE(showings(8), layouts);
}

}  // namespace
}  // namespace game
