#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/ease.h"
#include "platform/ui/image.h"
#include "tests/unit/decoration_stage.h"

namespace game {
namespace {

using testing::DecorationStageTest;
using testing::kCategories;
using testing::kCategoryCount;
using testing::kItems;

struct SwellCase {
  int category;
  bool swells;
  std::optional<double> again;  // a second press of the item, this long after the first
};

class DecorationBoardTest : public DecorationStageTest {
 protected:
  struct Press {
    int category;
    double after;  // seconds after the press before it, or after the board opened
  };

  // Where a slide with `ease` from `from` to `to`, begun `delay` after a press, puts a grid `e`
  // seconds after the press.
  static float Slide(float from, float to, engine::Ease ease, double delay, double e) {
    return from + (to - from) * engine::EaseValue(ease, static_cast<float>((e - delay) / kSlide));
  }

  // Makes the earlier presses, then presses `category` and follows every grid frame by frame:
  // all of them leave from wherever they were, and the pressed one comes back in after them.
  void ExpectSlideIn(const std::vector<Press>& before, Press pressed) {
    Open();
    double last = rt_.Now();
    for (const Press& p : before) {
      RunUntil(last + p.after);
      rt_.Tap(CategoryButton(p.category));
      last = rt_.Now();
    }
    RunUntil(last + pressed.after);
    const int category = pressed.category;
    std::array<float, kCategoryCount> from{};
    Tap(CategoryButton(category), [&] {
      for (int g = 0; g < kCategoryCount; ++g) from[g] = GridX(g);
    });
    const double press = rt_.Now();
    const float in = InX(), out = OutX();
    for (double e = 0; e < 1; e = rt_.Now() - press) {
      for (int g = 0; g < kCategoryCount; ++g) {
        const float expected = g == category && e > kSlide
                                   ? Slide(out, in, engine::Ease::kOutBack, kSlide, e)
                                   : Slide(from[g], out, engine::Ease::kInBack, 0, e);
        ASSERT_NEAR(GridX(g), expected, kPlace)
            << "grid " << g << ", " << e << " s after the press";
      }
      rt_.Frame();
    }
    EXPECT_EQ(TimesAfter("sound", "Click", start_).size(), before.size() + 1);
  }

  // Sounds that started after `since`, by name.
  std::vector<std::string> SoundsSince(double since) {
    std::vector<std::string> out;
    for (const auto& e : rt_.Events("sound")) {
      if (e.t >= since - kTime) out.push_back(e.fields["name"].get<std::string>());
    }
    return out;
  }
  static bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
  }

  struct Swell {
    float peak = 1;
    double peak_after_last = 0;  // from the last press of the item
  };
  static std::string Describe(const SwellCase& c) {
    return "category " + std::to_string(c.category) +
           (c.again ? ", pressed again at " + std::to_string(*c.again) + " s" : std::string());
  }
  // Presses item 1 of the category (and again, if the case says so) and follows the layer's
  // scale until a second after the last press; it is back at 1 half a second after it.
  Swell Follow(const SwellCase& c) {
    Open();
    ShowGrid(c.category);
    engine::Transform& layer = Layer(c.category).transform();
    rt_.Tap(ItemButton(c.category, 1));
    const double press = rt_.Now();
    double last_press = press;
    bool pressed_again = false;
    float previous = 1;
    Swell swell;
    for (double e = 0; e < last_press - press + 1; e = rt_.Now() - press) {
      const float scale = layer.LocalScale().x;
      EXPECT_NEAR(layer.LocalScale().y, scale, 1e-6f) << e;
      EXPECT_EQ(layer.LocalScale().z, 1) << e;
      if (!c.swells || rt_.Now() - last_press > 2 * kSlide - kTime) {
        EXPECT_EQ(scale, 1) << e << " s after the first press";
      } else if (!c.again && e > kTime && e < kSlide + kTime) {
        EXPECT_GT(scale, previous) << "swelling at " << e;
      } else if (!c.again && e > kSlide + kTime) {
        EXPECT_LT(scale, previous) << "shrinking at " << e;
      }
      if (scale > swell.peak) {
        swell.peak = scale;
        swell.peak_after_last = rt_.Now() - last_press;
      }
      previous = scale;
      if (c.again && !pressed_again && e >= *c.again - kTime) {
        rt_.Tap(ItemButton(c.category, 1));
        last_press = rt_.Now();
        pressed_again = true;
      } else {
        rt_.Frame();
      }
    }
    return swell;
  }

  // The pictures the category's layer shows: one, or the five pieces of the bunting.
  std::vector<engine::Object*> Pictures(int category) {
    if (category == 3) return Layer(category).Children();
    return {&Layer(category)};
  }
  void ExpectOnCake(int category, int item) {
    for (engine::Object* picture : Pictures(category)) {
      EXPECT_TRUE(ImageOf(*picture).Enabled()) << picture->Path();
      EXPECT_EQ(SpriteName(*picture), ItemSprite(category, item)) << picture->Path();
    }
  }
  // The tick marks of the category's grid that show.
  std::vector<int> TicksShown(int category) {
    std::vector<int> shown;
    for (int i = 0; i < kItems; ++i) {
      if (Shown(Tick(category, i))) shown.push_back(i);
    }
    return shown;
  }
};

struct CakeCase {
  std::optional<int> chosen;  // none: the board opened with nothing chosen
  const char* picture;
};

TEST_F(DecorationBoardTest, TheChosenCakeShowsOnBothLayersToTheKitchenTune) {
  const CakeCase cases[] = {{std::nullopt, "deco_cake_lemon"},
                            {0, "deco_cake_strawberry"},
                            {1, "deco_cake_banana"},
                            {2, "deco_cake_blueberry"},
                            {3, "deco_cake_lemon"},
                            {4, "deco_cake_cherry"},
                            {5, "deco_cake_orange"}};
  for (const CakeCase& c : cases) {
    SCOPED_TRACE(c.chosen ? "cake " + std::to_string(*c.chosen) : std::string("no choice"));
    rt_.ClearEvents();
    if (c.chosen) {
      Open(*c.chosen);
    } else {
      rt_.Load(scenes::kCakeDecoration);
    }
    EXPECT_EQ(SpriteName(*Board().cakeImg), c.picture);
    EXPECT_EQ(SpriteName(*Board().creamLayer), c.picture);
    EXPECT_EQ(SoundsSince(0), std::vector<std::string>{"KitchenMusic"});
    for (int g = 0; g < kCategoryCount; ++g) {
      EXPECT_NEAR(GridX(g), OutX(), kPlace) << "grid " << g;
      for (engine::Object* picture : Pictures(g)) EXPECT_FALSE(ImageOf(*picture).Enabled());
    }
    EXPECT_FALSE(SubmitShown());
  }
}

TEST_F(DecorationBoardTest, TheFirstCategoryPressSlidesItsGridIn) {
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    ExpectSlideIn({}, {c, 0.5});
  }
}

TEST_F(DecorationBoardTest, ACategoryPressedMidSlideRestartsFromWhereTheGridsAre) {
  struct Case {
    const char* name;
    std::vector<Press> before;
    Press pressed;
  };
  const Case cases[] = {
      {"once the first grid is in", {{0, 0.5}}, {1, 1.0}},
      {"while the first grid waits to come in", {{0, 0.5}}, {1, 0.1}},
      {"while the first grid comes in", {{0, 0.5}}, {1, 0.35}},
      {"the grid that is leaving, pressed back", {{2, 0.5}, {5, 1.0}}, {2, 0.1}},
      {"a third grid while two are moving", {{4, 0.5}, {6, 0.6}}, {0, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSlideIn(c.before, c.pressed);
  }
}

TEST_F(DecorationBoardTest, TheShownCategoryPressedAgainOnlyClicks) {
  const double agains[] = {0.1, 0.35, 1.0};  // waiting to come in, coming in, in
  for (double again : agains) {
    SCOPED_TRACE("pressed again " + std::to_string(again) + " s after the first press");
    Open();
    rt_.Tap(CategoryButton(2));
    const double press = rt_.Now();
    const float in = InX(), out = OutX();
    bool pressed_again = false;
    for (double e = 0; e < 1.5; e = rt_.Now() - press) {
      for (int g = 0; g < kCategoryCount; ++g) {
        const float expected = g == 2 ? Slide(out, in, engine::Ease::kOutBack, kSlide, e) : out;
        ASSERT_NEAR(GridX(g), expected, kPlace) << "grid " << g << ", " << e << " s after";
      }
      if (!pressed_again && e >= again - kTime) {
        rt_.Tap(CategoryButton(2));
        pressed_again = true;
      } else {
        rt_.Frame();
      }
    }
    const std::vector<std::string> sounds = SoundsSince(press);
    ASSERT_EQ(sounds.size(), 2u);
    for (const std::string& sound : sounds) EXPECT_TRUE(StartsWith(sound, "Click")) << sound;
  }
}

TEST_F(DecorationBoardTest, AnItemGoesOnItsLayerAndMovesTheTickOfItsGrid) {
  const int items[] = {2, 2, 4, 0};  // the same again, then others of the same category
  Open();
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    ShowGrid(c);
    for (int item : items) {
      SCOPED_TRACE("item " + std::to_string(item));
      const double before = rt_.Now();
      rt_.Tap(ItemButton(c, item));
      ExpectOnCake(c, item);
      EXPECT_EQ(TicksShown(c), std::vector<int>{item});
      const std::vector<std::string> sounds = SoundsSince(before);
      ASSERT_GE(sounds.size(), 2u);
      EXPECT_TRUE(StartsWith(sounds[0], "Click")) << sounds[0];
      EXPECT_EQ(sounds[1], "Apply");
    }
    // The earlier category keeps its tick and its picture; the later ones are still bare.
    if (c > 0) {
      EXPECT_EQ(TicksShown(c - 1), std::vector<int>{0});
      ExpectOnCake(c - 1, 0);
    }
    for (int later = c + 1; later < kCategoryCount; ++later) {
      EXPECT_TRUE(TicksShown(later).empty()) << "category " << later;
      for (engine::Object* picture : Pictures(later)) EXPECT_FALSE(ImageOf(*picture).Enabled());
    }
  }
}

TEST_F(DecorationBoardTest, EachItemButtonShowsThePictureItPutsOnTheCake) {
  Open();
  for (int c = 0; c < kCategoryCount; ++c) {
    for (int i = 0; i < kItems; ++i) {
      engine::Object* picture =
          Grid(c).Find("Tray/Items/Item" + std::to_string(i + 1) + "/Picture");
      ASSERT_NE(picture, nullptr) << "category " << c << ", item " << i;
      EXPECT_EQ(SpriteName(*picture), ItemSprite(c, i)) << picture->Path();
    }
  }
}

TEST_F(DecorationBoardTest, BuntingPiecesAndTheUnicornTakeTheirPicturesOwnSize) {
  struct Case {
    int category;
    int item;
  };
  const Case cases[] = {{3, 0}, {3, 4}, {3, 2}, {6, 1}, {6, 4}, {6, 0}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(c.category) + ", item " + std::to_string(c.item));
    Pick(c.category, c.item);
    for (engine::Object* picture : Pictures(c.category)) {
      const engine::Image& image = ImageOf(*picture);
      ASSERT_NE(image.GetSprite(), nullptr);
      const engine::Vec2 native = engine::Image::NativeSizeOf(*image.GetSprite());
      EXPECT_NEAR(image.Size().x, native.x, kPlace) << picture->Path();
      EXPECT_NEAR(image.Size().y, native.y, kPlace) << picture->Path();
    }
  }
}

TEST_F(DecorationBoardTest, CupcakeStickAndUnicornSwellAndSettleTheOthersStayStill) {
  const SwellCase cases[] = {{0, false, {}}, {1, false, {}},  {2, false, {}}, {3, false, {}},
                             {4, true, {}},  {5, true, {}},   {6, true, {}},  {2, false, 0.1},
                             {5, true, 0.6}, {4, true, 0.35}, {6, true, 0.35}};
  for (const SwellCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    const Swell swell = Follow(c);
    if (c.swells) {
      EXPECT_NEAR(swell.peak, 1.2f, 1e-4f);
      EXPECT_NEAR(swell.peak_after_last, kSlide, kTime);
    } else {
      EXPECT_EQ(swell.peak, 1);
    }
  }
}

// FAULT (fails): a second press while the layer still swells is cut short. Reproduction: show
// the cupcake grid (SelectGrid(4)), tap item 1, tap it again 0.1 s later; the layer reaches
// only 1.19, at 0.25 s after the first press, and shrinks from there, while the second press's
// own swell should reach 1.2 0.25 s after it. The first pulse's way back is not stopped and
// overrides the second swell.
TEST_F(DecorationBoardTest, APressWhileSwellingSwellsAgainToItsFullSize) {
  const SwellCase cases[] = {{4, true, 0.1}, {5, true, 0.1}, {6, true, 0.15}};
  for (const SwellCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    const Swell swell = Follow(c);
    EXPECT_NEAR(swell.peak, 1.2f, 1e-4f);
    EXPECT_NEAR(swell.peak_after_last, kSlide, kFrame + kTime);
  }
}

struct OrderCase {
  const char* name;
  std::array<int, kCategoryCount> order;
  int repeats;  // applications of each of the first six
};

TEST_F(DecorationBoardTest, TheSubmitButtonShowsOnceEveryCategoryHasAnItemAndStays) {
  const OrderCase cases[] = {
      {"in button order", {0, 1, 2, 3, 4, 5, 6}, 1},
      {"in reverse", {6, 5, 4, 3, 2, 1, 0}, 1},
      {"mixed, six of them over and over", {3, 0, 5, 1, 6, 2, 4}, 3},
      {"the stand last, six of them over and over", {1, 2, 3, 4, 5, 6, 0}, 4},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    for (int rep = 0; rep < c.repeats; ++rep) {
      for (int i = 0; i + 1 < kCategoryCount; ++i) {
        Pick(c.order[i], (rep + i) % kItems);
        ASSERT_FALSE(SubmitShown()) << "after category " << c.order[i];
      }
    }
    Pick(c.order.back(), 1);
    EXPECT_TRUE(SubmitShown());
    Pick(c.order.back(), 3);
    Pick(c.order.front(), 2);
    ShowGrid(c.order[3]);
    rt_.Run(2);
    EXPECT_TRUE(SubmitShown());
  }
}

TEST_F(DecorationBoardTest, AboutOneApplicationInThreeIsCheeredWithSoundAndConfetti) {
  constexpr int kEach = 45;
  Open();
  int applications = 0, cheered = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    ShowGrid(c);
    for (int i = 0; i < kEach; ++i) {
      rt_.ClearEvents();
      rt_.Tap(ItemButton(c, (i * 3) % kItems));
      const std::vector<std::string> sounds = SoundsSince(0);
      const bool confetti = !TimesAfter("particles", "Confetti", 0).empty();
      ++applications;
      SCOPED_TRACE("application " + std::to_string(applications));
      ASSERT_TRUE(sounds.size() == 2 || sounds.size() == 4) << sounds.size() << " sounds";
      EXPECT_TRUE(StartsWith(sounds[0], "Click")) << sounds[0];
      EXPECT_EQ(sounds[1], "Apply");
      EXPECT_EQ(confetti, sounds.size() == 4);
      if (sounds.size() == 4) {
        ++cheered;
        EXPECT_TRUE(StartsWith(sounds[2], "Cheer")) << sounds[2];
        EXPECT_TRUE(sounds[3] == "Sparkle" || sounds[3] == "Pop" || sounds[3] == "ConfettiBurst")
            << sounds[3];
        // The whole cheer comes in the frame of the press.
        for (const auto& e : rt_.Events()) {
          if (e.name() == "sound" || e.name() == "particles") {
            EXPECT_EQ(e.t, rt_.Now());
          }
        }
      }
    }
  }
  const double share = static_cast<double>(cheered) / applications;
  EXPECT_GE(share, 0.25) << cheered << " of " << applications;
  EXPECT_LE(share, 0.42) << cheered << " of " << applications;
}

TEST_F(DecorationBoardTest, AnApplyBeforeAnyGridIsShownDecoratesButTicksNothing) {
  Open();
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    ASSERT_FALSE(SubmitShown());
    rt_.ClearEvents();
    Call(kCategories[c].apply, "2", true);
    rt_.Frame();
    ExpectOnCake(c, 2);
    for (int g = 0; g < kCategoryCount; ++g) EXPECT_TRUE(TicksShown(g).empty()) << "grid " << g;
    const std::vector<std::string> sounds = SoundsSince(0);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[1], "Apply");
  }
  // Each call set its category's flag: the seventh brings the submit button.
  EXPECT_TRUE(SubmitShown());
}

}  // namespace
}  // namespace game
