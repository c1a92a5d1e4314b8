/*
 * Drives the gate that asks a sum or product in words before a link is followed, and checks that
 * only the right two digits get through. OpenGate taps the link, reads the question off the dialog
 * and has Solve work it out; Type taps the two digit keys; a "url" event in the trace then shows
 * that the link was followed. Events are cleared before typing, so what a test counts comes from
 * its own answer.
 */
#include "game/ui/grown_ups_gate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/flow/catalogue.h"
#include "game/flow/settings.h"
#include "platform/input/key_listeners.h"
#include "platform/system/app_services.h"
#include "platform/ui/text.h"
#include "tests/unit/ui_stage.h"

namespace game {
namespace {

const std::map<std::string, int> kNumbers = {{"two", 2}, {"three", 3}, {"four", 4},  {"five", 5},
                                             {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};

// The answer a grown-up reads off the question, "seven times three": -1 if it is no question.
int Solve(const std::string& question) {
  // Splits at the first and last space. In "seven times three" they are at 5 and 11, so the
  // operator is the 5 characters from 6, "times", and the result is 21. With fewer than two spaces
  // there is no operator.
  const std::size_t first = question.find(' ');
  const std::size_t last = question.rfind(' ');
  if (first == std::string::npos || first == last) return -1;
  const auto a = kNumbers.find(question.substr(0, first));
  const auto b = kNumbers.find(question.substr(last + 1));
  const std::string op = question.substr(first + 1, last - first - 1);
  if (a == kNumbers.end() || b == kNumbers.end()) return -1;
  if (op == "times") return a->second * b->second;
  if (op == "plus") return a->second + b->second;
  return -1;
}

class GrownUpsGateTest : public testing::UiStageTest {
 protected:
  std::string TextOf(const std::string& path) {
    return Obj(path).GetComponent<engine::Text>()->GetText();
  }
  std::string Key(int digit) { return "Dialogues/Gate/Key" + std::to_string(digit); }

  // Opens the gate through its link's button and works out the answer, as a grown-up would.
  int OpenGate() {
    rt_.Tap("Buttons/OpenGate");
    rt_.Run(1);  // the dialog pops open
    EXPECT_TRUE(Shown("Dialogues/Gate"));
    const std::string question = TextOf("Dialogues/Gate/Question");
    const int answer = Solve(question);
    // Type enters exactly two digits, so the answer must lie in 10 to 99. This also catches the -1
    // that Solve gives for a question it cannot read.
    EXPECT_GE(answer, 10) << "not a question with a two-digit answer: " << question;
    EXPECT_LE(answer, 99) << question;
    return answer;
  }
  void Type(int number) {
    // Tens first: 57 taps 5 then 7, and 7 taps 0 then 7.
    rt_.Tap(Key(number / 10));
    rt_.Tap(Key(number % 10));
  }
  void ExpectClosedWithin(double seconds) {
    rt_.Run(seconds);
    EXPECT_FALSE(Shown("Dialogues/Gate"));
    EXPECT_FALSE(Shown("Dialogues"));
  }
};

TEST_F(GrownUpsGateTest, RightAnswerFollowsTheLinkOnceAndCloses) {
  Open();
  const int answer = OpenGate();
  rt_.ClearEvents();
  rt_.Tap(Key(answer / 10));
  EXPECT_EQ(TextOf("Dialogues/Gate/Answer"), std::to_string(answer / 10) + " _");
  EXPECT_TRUE(rt_.Events("url").empty()) << "one digit is no answer yet";
  // The second digit settles it: no confirming key is tapped before the link is checked.
  rt_.Tap(Key(answer % 10));
  ASSERT_EQ(rt_.Events("url").size(), 1u);
  EXPECT_EQ(rt_.Events("url")[0].fields["address"],
            settings::StoreDetailsAddress(engine::AppServices::kApplicationId));
  EXPECT_EQ(rt_.world().prefs().GetInt(prefs::kHasRated, 0), 1);

  // Keys pressed while the gate closes are no second answer.
  Type(answer);
  EXPECT_EQ(rt_.Events("url").size(), 1u);
  ExpectClosedWithin(1);
}

TEST_F(GrownUpsGateTest, WrongAnswersOnlyClose) {
  struct Case {
    const char* what;
    int off_by;
  };
  for (const Case& c : {Case{"the first digit wrong", 10}, Case{"the second digit wrong", 1},
                        Case{"both digits wrong", 11}}) {
    SCOPED_TRACE(c.what);
    Open();
    const int answer = OpenGate();
    rt_.ClearEvents();
    // Stays within two digits by subtracting where adding would pass 99: an answer of 95 with 11
    // gives 84, not 106.
    Type(answer + (answer + c.off_by < 100 ? c.off_by : -c.off_by));
    EXPECT_TRUE(rt_.Events("url").empty());
    EXPECT_TRUE(rt_.Events("pref").empty());
    ExpectClosedWithin(1 + 2 * kFrame);
  }
}

// A child tapping at random enters one of a hundred pairs of digits (if the close button does
// not end the try first); only one pair passes.
TEST_F(GrownUpsGateTest, OnlyOnePairOfDigitsInAHundredPasses) {
  Open();
  int passed = 0;
  for (int typed = 0; typed < 100; ++typed) {
    const int answer = OpenGate();
    rt_.ClearEvents();
    // 0 to 9 go in as 00 to 09 and cannot match, since answers start at 10.
    Type(typed);
    const bool followed = !rt_.Events("url").empty();
    EXPECT_EQ(followed, typed == answer) << "typed " << typed << " for " << answer;
    passed += followed;
    ExpectClosedWithin(1 + 2 * kFrame);
  }
  EXPECT_LE(passed, 1) << "no two answers of a hundred tries pass by luck alone";
}

TEST_F(GrownUpsGateTest, EachShowingAsksANewQuestion) {
  auto showings = [this](std::uint64_t seed) {
    // Seeded before Open, so that what is drawn from here on repeats for the same seed; the
    // comparisons at the end rest on this.
    rt_.world().random().Seed(seed);
    Open();
    std::vector<std::string> questions;
    for (int i = 0; i < 40; ++i) {
      OpenGate();
      questions.push_back(TextOf("Dialogues/Gate/Question"));
      EXPECT_EQ(TextOf("Dialogues/Gate/Answer"), "_ _");
      rt_.Tap("Dialogues/Gate/Close");
      // Lets the closing finish before the next tap on the link.
      rt_.Run(1.1);
    }
    return questions;
  };
  const std::vector<std::string> questions = showings(7);

  std::set<std::string> kinds;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    // Only neighbours must differ; a question may return later, and 30 different ones in 40 are
    // enough.
    if (i > 0) {
      EXPECT_NE(questions[i], questions[i - 1]) << "asked twice running";
    }
    kinds.insert(questions[i].find(" times ") != std::string::npos ? "times" : "plus");
  }
  EXPECT_EQ(kinds.size(), 2u) << "both sums and products are asked";
  EXPECT_GE(std::set<std::string>(questions.begin(), questions.end()).size(), 30u);

  EXPECT_EQ(showings(7), questions) << "the same seed, the same questions";
  EXPECT_NE(showings(8), questions);
}

TEST_F(GrownUpsGateTest, KeyboardDigitsAnswerWhileTheGateShows) {
  Open();
  rt_.ClearEvents();
  // Press returns whether a listener took the digit, so false before opening and after closing
  // shows that the gate listens only while it is up.
  EXPECT_FALSE(rt_.runtime().digit_keys().Press(4)) << "nobody listens while the gate is closed";

  const int answer = OpenGate();
  EXPECT_TRUE(rt_.runtime().digit_keys().Press(answer / 10));
  rt_.Run(kFrame);
  EXPECT_TRUE(rt_.runtime().digit_keys().Press(answer % 10));
  EXPECT_EQ(rt_.Events("url").size(), 1u);
  ExpectClosedWithin(1);
  EXPECT_FALSE(rt_.runtime().digit_keys().Press(4));
}

}  // namespace
}  // namespace game
