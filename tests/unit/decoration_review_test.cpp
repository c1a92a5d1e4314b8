/*
 * Drives the decoration board through a whole judging, from the submit press to the next scene
 * load, and checks what is heard, shown, stored and loaded. The tests open the board, decorate it,
 * submit it and count time from the press. What is on show is read straight from the board's
 * objects, while sounds, bursts, pref writes and loads are read back from the events the runtime
 * records. Those events must be cleared just before the press, or the exact counts would take in
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/fx/particle_effect.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/unit/decoration_stage.h"

namespace game {
namespace {

using testing::DecorationStageTest;

class DecorationReviewTest : public DecorationStageTest {
 protected:
  static constexpr int kJudges = Decoration::kJudges;

  engine::Object& Judge(int i) { return *Board().judges.at(i); }
  // The path goes by child order: a judge's first child holds the panel, the panel's first child
  // carries the score text, and the judge's second child carries the burst. Reordering those
  // children in the scene breaks these accessors.
  engine::Object& Panel(int i) { return *Judge(i).Child(0)->Child(0); }
  std::string Score(int i) { return Panel(i).Child(0)->GetComponent<engine::Text>()->GetText(); }
  engine::ParticleEffect& Burst(int i) {
    return *Judge(i).Child(1)->GetComponent<engine::ParticleEffect>();
  }
  float Cover() { return Board().fadingLayer->Alpha(); }
  // Taken from cakePos rather than from the cake, so it names the same parent before and after the
  // cake moves, and CakeOnStage can compare against it.
  engine::Object& Holder() { return *Board().cakePos->Parent(); }
  bool CakeOnStage() { return Board().cake->Parent() == &Holder(); }

  // The board opened on the cake, every category decorated, and the submit button pressed;
  // returns the time of the press.
  double Judging(int cake = kDefaultCake) {
    Open(cake);
    DecorateAll();
    // Clearing after the decorating and before the press keeps the press's own click in the
    // record, which the timeline test expects at 0.00 s.
    rt_.ClearEvents();
    return Submit();
  }

  struct Pref {
    std::string key;
    int value;
  };
  std::vector<Pref> PrefWrites() {
    std::vector<Pref> out;
    for (const auto& e : rt_.Events("pref")) {
      out.push_back({e.fields["key"].get<std::string>(), e.fields["value"].get<int>()});
    }
    return out;
  }
  int LoadsOf(const std::string& scene) {
    int count = 0;
    for (const auto& e : rt_.Events("load")) count += e.fields["name"] == scene;
    return count;
  }
};

// What is heard, burst, written and asked for, and when: nothing else happens.
TEST_F(DecorationReviewTest, TheJudgingSoundsBurstsMarksAndLeavesOnItsTimeline) {
  struct Beat {
    double t;
    const char* kind;
    const char* name;  // the start of the name, or the key
  };
  // The judges enter half a second apart from 0.95 s and score half a second apart from 2.70 s.
  // The mark follows the last score by one second (3.70 to 4.70), and the next scene loads three
  // seconds after that. A change to one delay shifts the rows that come later.
  const Beat beats[] = {
      {0.00, "sound", "Click"},        {0.95, "sound", "JudgeEnter"},
      {1.45, "sound", "JudgeEnter"},   {1.95, "sound", "JudgeEnter"},
      {2.70, "sound", "JudgeScore"},   {2.70, "particles", "Burst"},
      {3.20, "sound", "JudgeScore"},   {3.20, "particles", "Burst"},
      {3.70, "sound", "JudgeScore"},   {3.70, "particles", "Burst"},
      {4.70, "pref", "LevelNumber3"},  {4.70, "sound", "Victory"},
      {4.70, "particles", "Confetti"}, {7.70, "load", "CakeSelection"},
  };
  const double press = Judging();
  RunUntil(press + 7.70);

  struct Seen {
    double t;
    std::string kind, name;
  };
  std::vector<Seen> seen;
  for (const auto& e : rt_.Events()) {
    const std::string kind = e.name();
    if (kind == "sound" || kind == "particles" || kind == "load") {
      seen.push_back({e.t - press, kind, e.fields["name"].get<std::string>()});
    } else if (kind == "pref") {
      seen.push_back({e.t - press, kind, e.fields["key"].get<std::string>()});
      EXPECT_EQ(e.fields["value"], 1);
    }
  }
  // A beat removes the one event it matches, so three equal sounds need three separate events, and
  // whatever is left over is reported below as extra. Comparing with rfind at position 0 is a
  // starts-with test, so a longer name such as "JudgeScore2" would match too.
  for (const Beat& beat : beats) {
    auto match = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) {
      return s.kind == beat.kind && s.name.rfind(beat.name, 0) == 0 &&
             std::abs(s.t - beat.t) < kTime;
    });
    if (match == seen.end()) {
      ADD_FAILURE() << "no " << beat.kind << " " << beat.name << " at " << beat.t << " s";
    } else {
      seen.erase(match);
    }
  }
  for (const Seen& s : seen) ADD_FAILURE() << "also " << s.kind << " " << s.name << " at " << s.t;
}

// Each moment is checked one frame before it (not yet) and at it.
TEST_F(DecorationReviewTest, TheStageCoverJudgesAndScoresShowOnTheirTimeline) {
  struct Moment {
    double t;
    std::string what;
    std::function<void(bool reached)> check;
  };
  std::vector<Moment> moments = {
      {0.25, "covered, and the stage shows",
       [&](bool reached) {
         EXPECT_EQ(Cover() == 1, reached) << Cover();
         // This holds in both calls: a frame early the cover must already be over half opaque, so
         // a cover that jumps from clear to full fails.
         EXPECT_GT(Cover(), 0.5);
         EXPECT_EQ(Shown(*Board().reviewObject), reached);
         EXPECT_EQ(CakeOnStage(), reached);
       }},
      {0.45 + kFrame, "the cover starts to lift",
       [&](bool reached) { EXPECT_EQ(Cover() < 1, reached) << Cover(); }},
      {0.70, "uncovered",
       [&](bool reached) {
         EXPECT_EQ(Cover() == 0, reached) << Cover();
         EXPECT_LT(Cover(), 0.5);
       }},
  };
  for (int i = 0; i < kJudges; ++i) {
    const std::string judge = "judge " + std::to_string(i);
    // Judge 1, for example, comes in at 0.95 + 0.5 = 1.45 s. The judges after it must still be
    // hidden both a frame before and at that moment.
    moments.push_back({0.95 + 0.5 * i, judge + " comes in", [this, i](bool reached) {
                         EXPECT_EQ(Shown(Judge(i)), reached);
                         for (int j = i + 1; j < kJudges; ++j) EXPECT_FALSE(Shown(Judge(j)));
                       }});
    moments.push_back({1.20 + 0.5 * i, judge + " has grown", [this, i](bool reached) {
                         const engine::Vec3 scale = Judge(i).transform().LocalScale();
                         EXPECT_EQ(scale.x == 1 && scale.y == 1 && scale.z == 1, reached)
                             << scale.x << ", " << scale.y;
                         // Growing takes 0.25 s, and a frame before its end the scale must be
                         // above 0.9 yet not exactly 1, which shows it is nearly done rather than
                         // not begun.
                         EXPECT_GT(scale.x, 0.9f);
                       }});
    moments.push_back({2.70 + 0.5 * i, judge + " holds up a score", [this, i](bool reached) {
                         EXPECT_EQ(Shown(Panel(i)), reached);
                         EXPECT_EQ(!Score(i).empty(), reached) << Score(i);
                         EXPECT_EQ(Burst(i).IsAlive(), reached);
                         for (int j = i + 1; j < kJudges; ++j) EXPECT_FALSE(Shown(Panel(j)));
                       }});
  }
  // The loop above adds moments judge by judge, so judge 0's score at 2.70 s precedes judge 1's
  // entrance at 1.45 s in the list. The run below moves forward in time, so the moments must be in
  // time order.
  std::sort(moments.begin(), moments.end(),
            [](const Moment& a, const Moment& b) { return a.t < b.t; });

  const double press = Judging();
  for (const Moment& m : moments) {
    RunUntil(press + m.t - kFrame);
    {
      SCOPED_TRACE("one frame before: " + m.what);
      m.check(false);
    }
    RunUntil(press + m.t);
    SCOPED_TRACE(m.what);
    m.check(true);
  }
}

TEST_F(DecorationReviewTest, TheCakeMovesOntoTheStageUnseen) {
  const double press = Judging();
  while (!CakeOnStage()) {
    // Stepping single frames stops in the very frame of the move, so the checks below see that
    // moment. The one-second limit ends a loop that would otherwise run for good if the cake
    // stayed put.
    ASSERT_LT(rt_.Now() - press, 1) << "the cake never moved onto the stage";
    rt_.Frame();
  }
  EXPECT_NEAR(rt_.Now() - press, 0.25, kTime);
  EXPECT_EQ(Cover(), 1);
  EXPECT_EQ(Holder().Children().back(), Board().cake.get()) << "drawn over the rest of the stage";
  const engine::Transform& cake = Board().cake->transform();
  const engine::Transform& spot = Board().cakePos->transform();
  EXPECT_NEAR(cake.Position().x, spot.Position().x, kPlace);
  EXPECT_NEAR(cake.Position().y, spot.Position().y, kPlace);
  EXPECT_EQ(cake.LocalScale(), spot.LocalScale());
  // Still covered until the cover starts to lift.
  while (rt_.Now() - press < 0.45 - kTime) {
    rt_.Frame();
    EXPECT_EQ(Cover(), 1) << rt_.Now() - press << " s after the press";
  }
}

TEST_F(DecorationReviewTest, EveryScoreIsAWholeNumberFromFourToTen) {
  // Fifteen judgings by three judges give 45 scores. If the seven values are equally likely, a
  // given one is missing with a chance of (6/7)^45, about one in a thousand, and the fixture
  // passes on a fixed seed.
  constexpr int kJudgings = 15;
  std::multiset<int> scores;
  for (int run = 0; run < kJudgings; ++run) {
    const double press = Judging();
    // Four seconds lies after the last score at 3.70 s and before the scene change at 7.70 s, so
    // the three texts can be read while the board still exists.
    RunUntil(press + 4);
    for (int i = 0; i < kJudges; ++i) {
      const std::string text = Score(i);
      // This is fatal because std::stoi throws on an empty string. The digit check is needed as
      // well, since stoi would read "7x" as 7.
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
      const int score = std::stoi(text);
      EXPECT_GE(score, 4) << text;
      EXPECT_LE(score, 10) << text;
      scores.insert(score);
    }
    // Lets this judging load its next scene before the following round opens the board again.
    RunUntil(press + 8);
  }
  EXPECT_GT(scores.count(4), 0u) << "the lowest score never came";
  EXPECT_GT(scores.count(10), 0u) << "the highest score never came";
}

TEST_F(DecorationReviewTest, TheMarkIsWrittenForTheChosenCake) {
  struct Case {
    int opened;
    int chosen;  // by the time of the mark
    const char* key;
  };
  // No button chooses cake 12 and the board has pictures for six: the choice changes after the
  // board has opened on cake 0, so the mark's key shows a two-digit index.
  const Case cases[] = {{0, 0, "LevelNumber0"},
                        {3, 3, "LevelNumber3"},
                        {5, 5, "LevelNumber5"},
                        {0, 12, "LevelNumber12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Open(c.opened);
    DecorateAll();
    GameManager::Instance().selectedCake = c.chosen;
    rt_.ClearEvents();
    const double press = Submit();
    RunUntil(press + 7.70);
    const std::vector<Pref> writes = PrefWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].key, c.key);
    EXPECT_EQ(writes[0].value, 1);
    EXPECT_EQ(rt_.world().prefs().GetInt(c.key), 1);
  }
}

TEST_F(DecorationReviewTest, RemakingAMarkedCakeWritesTheSameMarkAndTouchesNoOtherKey) {
  engine::Prefs& prefs = rt_.world().prefs();
  // These writes come before Judging clears the events, so PrefWrites does not count them. Cake 3
  // already holds the mark and must be written again, while the 2 stored for cake 4 would show a
  // stray write of 1.
  prefs.SetInt(prefs::LevelNumberKey(3), 1);
  prefs.SetInt(prefs::LevelNumberKey(1), 1);
  prefs.SetInt(prefs::LevelNumberKey(4), 2);
  const double press = Judging(3);
  RunUntil(press + 8);
  const std::vector<Pref> writes = PrefWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].key, prefs::LevelNumberKey(3));
  EXPECT_EQ(writes[0].value, 1);
  const int expected[] = {0, 1, 0, 1, 2, 0};
  for (int cake = 0; cake < 6; ++cake) {
    EXPECT_EQ(prefs.GetInt(prefs::LevelNumberKey(cake)), expected[cake]) << "cake " << cake;
  }
}

TEST_F(DecorationReviewTest, ASecondPressOfSubmitStartsNoSecondJudging) {
  struct Case {
    const char* name;
    bool first_tapped, second_tapped;
    double second_after;
  };
  const Case cases[] = {{"two taps", true, true, 0.1},
                        {"a tap, then a scripted call during the judging", true, false, 2.0},
                        {"a scripted call, then a tap", false, true, 0.05},
                        {"two scripted calls in one frame", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    DecorateAll();
    rt_.ClearEvents();
    auto press = [&](bool tapped) {
      if (tapped) {
        rt_.Tap("#SubmitForReview");
      } else {
        Call("SubmitForReview");
      }
    };
    press(c.first_tapped);
    const double first = rt_.Now();
    RunUntil(first + c.second_after);
    press(c.second_tapped);
    // Nine seconds covers the first judging to its end. A second judging started 2.0 s in would
    // show its entrances from 2.95 s and its mark at 6.70 s, so the counts below would catch it.
    RunUntil(first + 9);
    EXPECT_EQ(PrefWrites().size(), 1u);
    EXPECT_EQ(LoadsOf(scenes::kCakeSelection), 1);
    EXPECT_EQ(TimesAfter("sound", "JudgeEnter", first).size(), 3u);
    EXPECT_EQ(TimesAfter("sound", "Victory", first).size(), 1u);
  }
}

}  // namespace
}  // namespace game
