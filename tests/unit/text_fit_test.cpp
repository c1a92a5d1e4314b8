// Every text a grown-up reads fits its box in every language, at every window shape, measured
// with the font the window draws it in at the pixel size it draws it at.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ui/grown_ups_gate.h"
#include "platform/backend/sdl/text_cache.h"
#include "platform/input/camera.h"
#include "platform/text/catalogue.h"
#include "platform/ui/text.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

const std::string kLocale = std::string(CAKEPARTY_ASSETS_DIR) + "/locale";

struct WindowShape {
  int width, height;
};
// 4:3, 5:4, 16:10, 16:9, 21:9 and a phone on its side, small and large.
constexpr WindowShape kShapes[] = {{800, 600},   {1024, 768},  {1280, 1024}, {1280, 800},
                                   {1366, 768},  {1920, 1080}, {2560, 1080}, {2400, 1080},
                                   {3840, 2160}, {640, 360}};

// The consent panel's own picture is 1100 pixels wide at 108 a unit; its dashed frame stands
// 3% in from each side, and the texts stay inside it.
constexpr float kConsentPanelWidth = 1100.0f / 108.0f;
constexpr float kConsentInside = 0.94f * kConsentPanelWidth;
// The gate's question runs above the grown-up's head and the keypad: in the dialog's own units
// (it opens at scale 1) the panel is 9 wide with a frame of 0.35, and the question is centred
// 0.75 right of its middle, so it may reach as far left as it reaches right.
constexpr float kGateInsideHalf = 9.0f / 2 - 0.35f;

class TextFitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string folder = engine::sdl::TextCache::kFontFolder;
    regular_ = TTF_OpenFont((folder + "Andika-Regular.ttf").c_str(), 32);
    bold_ = TTF_OpenFont((folder + "Andika-Bold.ttf").c_str(), 32);
    ASSERT_TRUE(regular_ && bold_) << TTF_GetError();
    TTF_SetFontHinting(regular_, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(bold_, TTF_HINTING_LIGHT);
  }
  static void TearDownTestSuite() {
    TTF_CloseFont(regular_);
    TTF_CloseFont(bold_);
    TTF_Quit();
  }

  // The width in world units of `text` drawn `font_size` world units tall, in a window of
  // `shape`, as the renderer sizes it: rasterised at the nearest whole pixel size.
  static float Width(const std::string& text, float font_size, bool bold, WindowShape shape) {
    engine::Camera camera;
    camera.SetViewport(shape.width, shape.height);
    const int pixels = static_cast<int>(std::lround(font_size * camera.PixelsPerUnit()));
    TTF_Font* font = bold ? bold_ : regular_;
    TTF_SetFontSize(font, pixels);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, text.c_str(), &w, &h), 0) << text;
    return w * font_size / pixels;
  }

  // Every character of `text` has a glyph of its own in the font: none drawn as a box.
  static void ExpectGlyphs(const std::string& text, const std::string& what) {
    for (std::size_t i = 0; i < text.size();) {
      unsigned char c = text[i];
      int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      Uint32 code = length == 1 ? c : c & (0x3F >> (length - 1));
      for (int k = 1; k < length; ++k) code = (code << 6) | (text[i + k] & 0x3F);
      EXPECT_TRUE(TTF_GlyphIsProvided32(regular_, code) && TTF_GlyphIsProvided32(bold_, code))
          << what << ": U+" << std::hex << code << " in \"" << text << "\"";
      i += length;
    }
  }

  static inline TTF_Font* regular_ = nullptr;
  static inline TTF_Font* bold_ = nullptr;
};

// The product of the scales from the object up to the scene's root.
float WorldScale(const engine::Object& object) {
  float scale = 1;
  for (const engine::Object* o = &object; o; o = o->Parent())
    scale *= o->transform().LocalScale().x;
  return scale;
}

TEST_F(TextFitTest, ConsentTextsFitInsideThePanelInEveryLanguage) {
  struct Box {
    const char* path;
    float width;  // in the panel's units
  };
  // A caption under a button keeps to its side of the panel: from the middle to the frame.
  const float caption = 2 * std::min(2.1f, kConsentInside / 2 - 2.1f);
  const Box boxes[] = {{"ConsentPanel/Title", kConsentInside},
                       {"ConsentPanel/Line1", kConsentInside},
                       {"ConsentPanel/Line2", kConsentInside},
                       {"ConsentPanel/PolicyButton/Caption", caption},
                       {"ConsentPanel/AcceptButton/Caption", caption}};
  for (const std::string& language : engine::CatalogueLanguages(kLocale)) {
    testing::GameSceneRuntime rt;
    ASSERT_TRUE(rt.world().catalogue().Load(kLocale, language).empty()) << language;
    rt.Load("Consent");
    const float panel = WorldScale(rt.Find("ConsentPanel", false));
    for (const Box& box : boxes) {
      const engine::Object& object = rt.Find(box.path, false);
      const engine::Text& text = *object.GetComponent<engine::Text>();
      ASSERT_FALSE(text.TextId().empty()) << box.path;
      ASSERT_NE(text.GetText(), text.TextId()) << language << ": " << box.path;
      ExpectGlyphs(text.GetText(), language + " " + box.path);
      const float size = text.FontSize() * WorldScale(object);
      for (const WindowShape shape : kShapes) {
        EXPECT_LE(Width(text.GetText(), size, text.Bold(), shape), box.width * panel)
            << language << " " << box.path << " \"" << text.GetText() << "\" at " << shape.width
            << "x" << shape.height;
      }
    }
  }
}

// The two captioned buttons of the menu stand side by side: the language's own name under one
// and "tap to place" under the next keep clear of each other in every language. The menu is
// laid out in the scene's units, so the slots' places are read from it open.
TEST_F(TextFitTest, TheMenusTwoCaptionsKeepClearOfEachOtherInEveryLanguage) {
  constexpr float kGap = 0.1f;  // world units between the two
  for (const std::string& language : engine::CatalogueLanguages(kLocale)) {
    testing::GameSceneRuntime rt;
    ASSERT_TRUE(rt.world().catalogue().Load(kLocale, language).empty()) << language;
    rt.Load("CakeSelection");
    rt.Tap("#Oepn_Menu_Items");
    rt.Run(1.5);
    const engine::Object& left = rt.Find("GameMenu/Items/Language/Caption");
    const engine::Object& right = rt.Find("GameMenu/Items/TapToPlace/Caption");
    const engine::Text& name = *left.GetComponent<engine::Text>();
    const engine::Text& tap = *right.GetComponent<engine::Text>();
    ASSERT_NE(tap.GetText(), tap.TextId()) << language;
    ExpectGlyphs(tap.GetText(), language + " tap to place");
    const float apart = right.transform().Position().x - left.transform().Position().x;
    for (const WindowShape shape : kShapes) {
      const float halves =
          Width(name.GetText(), name.FontSize() * WorldScale(left), name.Bold(), shape) / 2 +
          Width(tap.GetText(), tap.FontSize() * WorldScale(right), tap.Bold(), shape) / 2;
      EXPECT_LE(halves + kGap, apart)
          << language << " \"" << name.GetText() << "\" and \"" << tap.GetText() << "\" at "
          << shape.width << "x" << shape.height;
    }
  }
}

TEST_F(TextFitTest, EveryGateQuestionFitsInTheDialogInEveryLanguage) {
  testing::GameSceneRuntime rt;
  rt.Load("MainMenu");
  const engine::Object& line = rt.Find("GameMenu/Dialogs/GrownUpsGate/Question", false);
  const float size = line.GetComponent<engine::Text>()->FontSize();
  const float width = 2 * (kGateInsideHalf - line.transform().LocalPosition().x);
  for (const std::string& language : engine::CatalogueLanguages(kLocale)) {
    engine::Catalogue words;
    ASSERT_TRUE(words.Load(kLocale, language).empty()) << language;
    for (int a = 2; a <= 9; ++a) {
      for (int b = 2; b <= 9; ++b) {
        for (bool times : {false, true}) {
          const std::string question = GrownUpsGate::Question(words, a, b, times);
          ExpectGlyphs(question, language);
          for (const WindowShape shape : kShapes) {
            EXPECT_LE(Width(question, size, false, shape), width)
                << language << " \"" << question << "\" at " << shape.width << "x" << shape.height;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace game
