#include "platform/input/camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct WindowShape {
  int width, height;
  float pixels_per_unit;
  float half_width;   // world x at the right edge
  float half_height;  // world y at the top edge
};

// The 16:9 design frame (17.78 x 10 units) always fits whole: wider windows show more at the
// sides, narrower ones more above and below.
constexpr WindowShape kShapes[] = {
    {1920, 1080, 108, 8.888889f, 5},              // the 16:9 design frame
    {1280, 720, 72, 8.888889f, 5},                // the same shape, smaller
    {1024, 768, 57.6f, 8.888889f, 6.666667f},     // a 4:3 tablet
    {1280, 800, 72, 8.888889f, 5.555556f},        // a 16:10 tablet
    {2400, 1080, 108, 11.111111f, 5},             // a wide phone lying down
    {1080, 1920, 60.75f, 8.888889f, 15.802469f},  // a phone held upright
};

TEST(CameraTest, CornersAndCentreMapToTheWorldExtents) {
  for (const WindowShape& s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    Camera camera;
    camera.SetViewport(s.width, s.height);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), s.pixels_per_unit);
    EXPECT_NEAR(camera.WorldWidth(), 2 * s.half_width, 1e-4);

    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    struct Corner {
      Vec2 screen;
      Vec3 world;
    } const corners[] = {
        {{0, 0}, {-s.half_width, s.half_height, 0}},   // top left
        {{w, 0}, {s.half_width, s.half_height, 0}},    // top right
        {{0, h}, {-s.half_width, -s.half_height, 0}},  // bottom left
        {{w, h}, {s.half_width, -s.half_height, 0}},   // bottom right
        {{w / 2, h / 2}, {0, 0, 0}},                   // centre
    };
    for (const Corner& c : corners) {
      const Vec3 world = camera.ScreenToWorld(c.screen);
      EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
      EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
      const Vec2 screen = camera.WorldToScreen(c.world);
      EXPECT_NEAR(screen.x, c.screen.x, 1e-2);
      EXPECT_NEAR(screen.y, c.screen.y, 1e-2);
    }
  }
}

TEST(CameraTest, ConversionsAreInversesAndKeepDepth) {
  const Vec3 points[] = {{1, 1, 0}, {-3.25f, 2.5f, 0}, {7.9f, -4.9f, 0}, {0.01f, -0.02f, 0}};
  for (const WindowShape& s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    Camera camera;
    camera.SetViewport(s.width, s.height);
    for (const Vec3& p : points) {
      const Vec2 screen = camera.WorldToScreen(p);
      // One world unit right and up is one unit's pixels right and up (y down on screen).
      EXPECT_NEAR(screen.x - s.width / 2.0f, p.x * s.pixels_per_unit, 1e-2);
      EXPECT_NEAR(s.height / 2.0f - screen.y, p.y * s.pixels_per_unit, 1e-2);
      const Vec3 back = camera.ScreenToWorld(screen, 2.5f);
      EXPECT_NEAR(back.x, p.x, 1e-4);
      EXPECT_NEAR(back.y, p.y, 1e-4);
      EXPECT_FLOAT_EQ(back.z, 2.5f);
    }
  }
}

TEST(CameraTest, AnEmptyWindowKeepsTheLastShape) {
  Camera camera;
  camera.SetViewport(1280, 720);
  camera.SetViewport(0, 0);  // minimised
  EXPECT_EQ(camera.ViewportWidth(), 1280);
  EXPECT_EQ(camera.ViewportHeight(), 720);
  EXPECT_NEAR(camera.ScreenToWorld({1280, 0}).x, 8.888889f, 1e-4);
}

}  // namespace
}  // namespace engine
