/*
 * Feeds hand-made SDL events to InputEvents and checks what they do to the runtime's single
 * pointer, to buttons, and to the fullscreen and quit requests. Mouse positions arrive in window
 * points and finger positions as fractions of the window, and both must come out in output pixels.
 * Whichever finger went down first owns the pointer until it lifts or the window loses focus.
 * Pointer state changes as soon as an event is handled, while the clicks made with the mouse are
 * tested with a frame run after each event.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/input_events.h"
#include "platform/core/object.h"
#include "platform/input/back_key.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/unit/test_world.h"

namespace engine::sdl {
namespace {

// Takes window points. `which` tells a real mouse, 0 here, from SDL_TOUCH_MOUSEID, which marks the
// mouse events SDL makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches, not points or pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Scancode scancode) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  return e;
}

// Counts the clicks of the back button it sits beside.
class BackProbe : public Component {
 public:
  // Registers the handler under the name the button's click action refers to, so a click reaches
  // the counter.
  static void Reflect(TypeBuilder<BackProbe>& type) {
    type.Operation(kBackOperation, &BackProbe::ButtonClicked);
  }
  void ButtonClicked() { ++clicks; }
  int clicks = 0;
};

// A high-DPI window: 640 x 360 points, 1280 x 720 pixels.
class InputEventsTest : public ::testing::Test {
 protected:
  // events_ is built on test_'s runtime, so test_ has to stay declared before it.
  InputEventsTest() : events_(test_.runtime(), nullptr) {
    // Mouse points are doubled, so (100, 50) becomes (200, 100). Fractions are multiplied by the
    // pixel size, so 0.25 across becomes 320.
    events_.SetSizes({640, 360}, {1280, 720});
  }

  PointerInput& pointer() { return test_.runtime().input(); }
  void ExpectAt(float x, float y) {
    EXPECT_FLOAT_EQ(pointer().Position().x, x);
    EXPECT_FLOAT_EQ(pointer().Position().y, y);
  }

  engine::testing::TestRuntime test_;
  InputEvents events_;
};

TEST_F(InputEventsTest, MouseDrivesThePointerInOutputPixels) {
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  EXPECT_TRUE(pointer().IsDown());
  ExpectAt(200, 100);
  events_.Handle(MouseMotion(320, 180));
  ExpectAt(640, 360);
  events_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 320, 180));
  EXPECT_FALSE(pointer().IsDown());
}

TEST_F(InputEventsTest, TheFirstFingerDrivesThePointerAndTheMouseSdlMakesOfItIsIgnored) {
  events_.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  // This is the same spot as the finger, (320, 360) in pixels, so the position cannot show that it
  // is ignored. The release from the same source further down does: the pointer stays down.
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 160, 180, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(pointer().IsDown());
  ExpectAt(320, 360);

  // A second finger neither moves nor lifts the pointer.
  events_.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  events_.Handle(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
  events_.Handle(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
  EXPECT_TRUE(pointer().IsDown());
  ExpectAt(320, 360);
  // Nor does a real mouse while the finger is down.
  events_.Handle(MouseMotion(10, 10));
  events_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  EXPECT_TRUE(pointer().IsDown());

  events_.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  ExpectAt(640, 360);
  events_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 320, 180, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(pointer().IsDown());
  // Lifting also moves the pointer: 0.75 of 1280 is 960, though the last motion left it at 640.
  events_.Handle(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
  EXPECT_FALSE(pointer().IsDown());
  ExpectAt(960, 360);

  // Once it lifts, another finger may take over.
  events_.Handle(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.25f));
  EXPECT_TRUE(pointer().IsDown());
  ExpectAt(640, 180);
}

TEST_F(InputEventsTest, LosingFocusWhileHeldReleases) {
  events_.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events_.Handle(focus);
  EXPECT_FALSE(pointer().IsDown());
  // The finger that was down no longer owns the pointer: a new press works.
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  EXPECT_TRUE(pointer().IsDown());
}

TEST_F(InputEventsTest, LosingFocusWhileAButtonIsHeldDoesNotClickIt) {
  test_.world().types().Add<BackProbe>("BackProbe");
  Object& object = test_.world().CreateObject("Consent");
  BackProbe& probe = object.AddComponent<BackProbe>();
  // Large enough to lie under the pointer, so the presses below land on the button.
  object.AddComponent<Image>().SetSize({2000, 2000});
  object.AddComponent<Button>().AddOnClick({&object, kBackOperation, {}});
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 180));
  // Lets the button see the press before the focus goes, since otherwise there would be no held
  // button to test.
  test_.Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events_.Handle(focus);
  // The pointer was released while over the button, which would normally be a click, so the lost
  // focus must cancel the press.
  test_.Frame();
  EXPECT_EQ(probe.clicks, 0);
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 180));
  test_.Frame();
  events_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 320, 180));
  test_.Frame();
  EXPECT_EQ(probe.clicks, 1) << "a press after it counts";
}

TEST_F(InputEventsTest, BackKeysClickTheBackButtonAndF11TogglesFullscreen) {
  test_.world().types().Add<BackProbe>("BackProbe");
  Object& object = test_.world().CreateObject("Back");
  BackProbe& probe = object.AddComponent<BackProbe>();
  Button& button = object.AddComponent<Button>();
  button.AddOnClick({&object, kBackOperation, {}});
  events_.Handle(Key(SDL_SCANCODE_ESCAPE));
  // Counted without running a frame: Handle itself clicks the button.
  EXPECT_EQ(probe.clicks, 1);
  events_.Handle(Key(SDL_SCANCODE_AC_BACK));
  EXPECT_EQ(probe.clicks, 2);
  SDL_Event repeat = Key(SDL_SCANCODE_ESCAPE);
  // Marks what SDL sends while a key is held down; holding Escape must not click again and again.
  repeat.key.repeat = 1;
  events_.Handle(repeat);
  EXPECT_EQ(probe.clicks, 2);

  int toggles = 0;
  events_.OnToggleFullscreen([&] { ++toggles; });
  events_.Handle(Key(SDL_SCANCODE_F11));
  EXPECT_EQ(toggles, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(events_.QuitRequested());
  events_.Handle(quit);
  EXPECT_TRUE(events_.QuitRequested());
}

}  // namespace
}  // namespace engine::sdl
