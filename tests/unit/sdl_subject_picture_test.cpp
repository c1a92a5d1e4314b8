/*
 * Checks that saving a picture of one object draws only that object and its children, framed to
 * their extent, and that the PNG reads back as a sprite. Each test builds a scene of coloured
 * rectangles through the fixture, calls SaveSubjectPicture, then reads pixels from the file or
 * from a drawn frame. The fixture gives every test its own runtime and folder.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets/assets.h"
#include "platform/backend/sdl/subject_picture.h"
#include "platform/ui/image.h"
#include "tests/unit/sdl_test_support.h"
#include "tests/unit/test_world.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;
using namespace engine::sdl::testing;

// The input's alpha is dropped; the result is fully opaque.
Color ColorOf(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

class SubjectPictureTest : public ::testing::Test {
 protected:
  SubjectPictureTest() : test_(Options()) {
    folder_ = fs::temp_directory_path() /
              ("cakeparty_subject_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Emptied first, so a PNG left by an earlier run cannot upset a check that no file was
    // written.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }

  static RuntimeOptions Options() {
    // Runs while test_ is being constructed, so the dummy drivers are in place before the runtime
    // exists.
    UseDummyDrivers();
    RuntimeOptions options;
    options.assets = std::make_unique<Assets>();
    return options;
  }

  World& world() { return test_.world(); }
  Object& Add(const std::string& name, Vec3 position, Vec2 size, SDL_Color color,
              Object* parent = nullptr) {
    Object& object = world().CreateObject(name, parent);
    object.transform().SetLocalPosition(position);
    Image& image = object.AddComponent<Image>();
    image.SetSize(size);
    image.SetColor(ColorOf(color));
    return object;
  }
  SurfacePtr Load(const fs::path& png) {
    SurfacePtr loaded(IMG_Load(png.c_str()));
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the caller asserts on the null.
    EXPECT_TRUE(loaded) << IMG_GetError();
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }

  engine::testing::TestRuntime test_;
  fs::path folder_;
};

// The subject is 2 units square at 108 pixels a unit; the picture adds 8 % of that each side.
TEST_F(SubjectPictureTest, OnlyTheSubjectIsDrawnFramedToWhatItCovers) {
  Object& cake = Add("Cake", {-2, 0, 0}, {2, 1}, kRed);
  // Relative to the cake: y runs from 0.5 to 1.5 above the cake's -0.5 to 0.5, which makes the
  // whole 2 by 2 units.
  Add("Topping", {0, 1, 0}, {1, 1}, kRed, &cake);
  // In front of the cake, over half of it: a judge is not in the cake's picture.
  Add("Judge", {-2, 0.5f, 0}, {1, 3}, kBlue);
  const fs::path png = folder_ / "cake.png";
  std::string error;
  ASSERT_TRUE(SaveSubjectPicture(test_.runtime(), cake, png.string(), &error)) << error;

  SurfacePtr picture = Load(png);
  ASSERT_TRUE(picture);
  // 2 units give 216 pixels and 8 % of that is 17.28, so each side comes to about 250.
  EXPECT_NEAR(picture->w, 216 + 2 * 17, 2);
  EXPECT_NEAR(picture->h, 216 + 2 * 17, 2);
  EXPECT_TRUE(Near(PixelAt(*picture, 2, 2), kCream)) << Describe(PixelAt(*picture, 2, 2));
  // 30 pixels up from the bottom is 17 of margin and then 13 into the cake.
  EXPECT_TRUE(Near(PixelAt(*picture, picture->w / 2, picture->h - 30), kRed));
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      ASSERT_FALSE(Near(PixelAt(*picture, x, y), kBlue, 60)) << x << ", " << y;
    }
  }
  EXPECT_EQ(test_.runtime().camera().ViewportWidth(), 1920);
}

TEST_F(SubjectPictureTest, ASubjectThatDrawsNothingGivesNoPicture) {
  Object& cake = world().CreateObject("Cake");
  Add("Hidden", {0, 0, 0}, {1, 1}, kRed, &cake).SetActive(false);
  // Drawn in the same place but not a child of the cake, so it must not count as something to
  // show.
  Add("Judge", {0, 0, 0}, {3, 3}, kBlue);
  std::string error;
  EXPECT_FALSE(SaveSubjectPicture(test_.runtime(), cake, (folder_ / "none.png").string(), &error));
  EXPECT_EQ(error, "nothing of Cake shows");
  EXPECT_FALSE(fs::exists(folder_ / "none.png"));
}

// A picture the game wrote comes back as a sprite that draws as it was taken.
TEST_F(SubjectPictureTest, APictureWrittenReadsBackAsASpriteThatDraws) {
  Object& cake = Add("Cake", {0, 0, 0}, {2, 2}, kRed);
  const fs::path png = folder_ / "cake.png";
  std::string error;
  ASSERT_TRUE(SaveSubjectPicture(test_.runtime(), cake, png.string(), &error)) << error;
  // With the original hidden, red at the centre can only come from the sprite.
  cake.SetActive(false);

  const Sprite* sprite = world().assets().PictureFromFile(png.string(), &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(world().assets().PictureFromFile(png.string()), sprite) << "read once";
  Object& shown = world().CreateObject("Shown");
  Image& image = shown.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetNativeSize();
  SurfacePtr frame = Draw(test_.runtime(), 1920, 1080);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(PixelAt(*frame, 960, 540), kRed, 6)) << Describe(PixelAt(*frame, 960, 540));
  // The margin of the picture is the background it was taken on.
  EXPECT_TRUE(Near(PixelAt(*frame, 960 - 120, 540), kCream, 6));
}

}  // namespace
}  // namespace engine::sdl
