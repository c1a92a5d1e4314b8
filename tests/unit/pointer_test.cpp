/*
 * Checks how pointer input is turned into down, drag, up and click events on scene objects, using
 * a test runtime whose world, camera and frames the tests drive by hand. The fixture builds pieces
 * (a collider with a PointerProbe) and buttons (an Image with a ClickProbe bound to its click),
 * and both probes append lines to one shared log. A test queues presses, moves and releases in
 * world coordinates, runs frames so that they are delivered, then compares the log with the
 * expected lines. Order matters throughout: several inputs given before one Frame are handled
 * together, in the order they were given.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/camera.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;
using Log = std::vector<std::string>;

// A pointer handler that writes "Name down", "Name drag", "Name up" into the test's log.
class PointerProbe : public Component {
 public:
  // Must be set before any event arrives, since Note writes through it unchecked; Piece does so as
  // it adds the probe.
  Log* log = nullptr;
  std::vector<Vec3> drags;
  Vec3 up_at;
  // Optional hook that lets a test change the world from inside a press.
  std::function<void()> on_down;

  bool HandlesPointer() const override { return true; }
  // Logs before running the hook, because the hook may destroy this object and Note needs the
  // object's name.
  void OnPointerDown(const PointerEvent&) override {
    Note("down");
    if (on_down) on_down();
  }
  void OnPointerDrag(const PointerEvent& e) override {
    drags.push_back(e.world);
    Note("drag");
  }
  void OnPointerUp(const PointerEvent& e) override {
    up_at = e.world;
    Note("up");
  }

 private:
  void Note(const char* what) { log->push_back(object().Name() + " " + what); }
};

// The operation a test button is bound to.
class ClickProbe : public Component {
 public:
  // Makes Clicked reachable by name: MakeButton binds its button to the string "Clicked", so the
  // two spellings must match.
  static void Reflect(TypeBuilder<ClickProbe>& type) {
    type.Operation("Clicked", &ClickProbe::Clicked);
  }
  Log* log = nullptr;
  void Clicked() { log->push_back(object().Name() + " click"); }
};

// Helpers are public so that the tables' arrangements can use them.
class PointerTest : public ::testing::Test {
 public:
  // The type is registered before a test can add a ClickProbe, and the viewport is set before
  // WorldToScreen is first used to turn a test's world position into a screen position.
  PointerTest() {
    world().types().Add<ClickProbe>("ClickProbe");
    camera().SetViewport(1920, 1080);
  }

  World& world() { return rt_.world(); }
  Camera& camera() { return rt_.runtime().camera(); }
  PointerInput& input() { return rt_.runtime().input(); }

  // `at` is a position in the world even under a scaled parent: HitAreasFollowWorldScale places a
  // child at x = 3 below a board scaled by 2 and finds it around 3, not 6.
  Object& Place(const std::string& name, Object* parent, Vec3 at) {
    Object& o = world().CreateObject(name, parent);
    o.transform().SetPosition(at);
    return o;
  }
  // Something to drag: a unit collider and a pointer handler.
  Object& Piece(const std::string& name, Object* parent = nullptr, Vec3 at = {}) {
    Object& o = Place(name, parent, at);
    o.AddComponent<BoxCollider>();
    o.AddComponent<PointerProbe>().log = &log_;
    return o;
  }
  // A 2x1 button whose click writes "Name click".
  Object& MakeButton(const std::string& name, Object* parent = nullptr, Vec3 at = {}) {
    Object& o = Place(name, parent, at);
    o.AddComponent<Image>().SetSize({2, 1});
    o.AddComponent<ClickProbe>().log = &log_;
    o.AddComponent<Button>().AddOnClick({Ref<Object>(&o), "Clicked", {}});
    return o;
  }
  // A full-screen picture in front of everything so far.
  Object& Cover(const std::string& name) {
    Object& o = Place(name, nullptr, {});
    o.AddComponent<Image>().SetSize({20, 10});
    return o;
  }

  void PressAt(Vec3 world) { input().Press(camera().WorldToScreen(world)); }
  void MoveTo(Vec3 world) { input().MoveTo(camera().WorldToScreen(world)); }
  // Runs a frame between press and release so that each is handled in a frame of its own. A piece
  // then logs down and up without a drag, because the frame that sees the release sends none.
  void Tap(Vec3 world) {
    PressAt(world);
    rt_.Frame();
    input().Release();
    rt_.Frame();
  }
  // The object must carry a PointerProbe, as the result is dereferenced unchecked.
  static PointerProbe& Probe(Object& o) { return *o.GetComponent<PointerProbe>(); }

  TestRuntime rt_;
  // Probes hold the address of this log, so table tests clear it in place between cases.
  Log log_;
};

// One scene and what it should give: `target` is compared with a direct TargetAt query, `tap` with
// the log of a whole Tap. A piece logs two lines for a tap, a button only its click.
struct Layout {
  const char* name;
  std::function<void(PointerTest&)> build;
  const char* target;  // what a tap at the origin hits, or "" for nothing
  Log tap;
};

// Front to back is the reverse of a depth-first walk of the scene: children are in front of their
// parent, later siblings in front of earlier ones. Objects that cannot take a press are passed
// over, and the search goes on to what lies behind them.
TEST_F(PointerTest, APressGoesToTheFrontMostTarget) {
  const Layout layouts[] = {
      {"a later sibling is in front of an earlier one",
       [](PointerTest& t) {
         t.Piece("Back");
         t.Piece("Front");
       },
       "Front",
       {"Front down", "Front up"}},
      {"a child is in front of its parent",
       [](PointerTest& t) {
         Object& parent = t.Piece("Parent");
         t.Piece("Child", &parent);
       },
       "Child",
       {"Child down", "Child up"}},
      {"a later root is in front of an earlier root's children",
       [](PointerTest& t) {
         // The walk visits A, A1, B, so B is in front although A1 is deeper in the tree.
         Object& a = t.Piece("A");
         t.Piece("A1", &a);
         t.Piece("B");
       },
       "B",
       {"B down", "B up"}},
      {"a disabled collider lets the press fall through",
       [](PointerTest& t) {
         t.Piece("Back");
         t.Piece("Front").GetComponent<BoxCollider>()->SetEnabled(false);
       },
       "Back",
       {"Back down", "Back up"}},
      {"a collider with a disabled handler is not a target",
       [](PointerTest& t) {
         t.Piece("Back");
         Probe(t.Piece("Front")).SetEnabled(false);
       },
       "Back",
       {"Back down", "Back up"}},
      {"a collider that nothing handles is not a target",
       [](PointerTest& t) {
         t.Piece("Back");
         // Zone is the later root and so lies in front, but without a handler it does not block
         // Back.
         t.world().CreateObject("Zone").AddComponent<BoxCollider>();
       },
       "Back",
       {"Back down", "Back up"}},
      {"an inactive object is not a target",
       [](PointerTest& t) {
         t.Piece("Back");
         t.Piece("Front").SetActive(false);
       },
       "Back",
       {"Back down", "Back up"}},
      {"a cover image lets the press through",
       [](PointerTest& t) {
         t.Piece("Back");
         // The cover has an Image but neither a Button nor a pointer handler, so being in front
         // does not make it a target.
         t.Cover("Cover");
       },
       "Back",
       {"Back down", "Back up"}},
      {"a button in front takes the press",
       [](PointerTest& t) {
         t.Piece("Back");
         t.MakeButton("Play");
       },
       "Play",
       {"Play click"}},
      {"a button is behind a later piece",
       [](PointerTest& t) {
         t.MakeButton("Play");
         t.Piece("Front");
       },
       "Front",
       {"Front down", "Front up"}},
      {"a button under a cover still takes the press",
       [](PointerTest& t) {
         t.MakeButton("Play");
         t.Cover("Cover");
       },
       "Play",
       {"Play click"}},
      {"a non-interactable button is skipped",
       [](PointerTest& t) {
         t.Piece("Back");
         t.MakeButton("Play").GetComponent<Button>()->SetInteractable(false);
       },
       "Back",
       {"Back down", "Back up"}},
      {"a disabled button is skipped",
       [](PointerTest& t) {
         t.Piece("Back");
         t.MakeButton("Play").GetComponent<Button>()->SetEnabled(false);
       },
       "Back",
       {"Back down", "Back up"}},
      {"a press outside every target hits nothing",
       [](PointerTest& t) {
         // A unit box at (5, 3) spans 4.5 to 5.5 by 2.5 to 3.5, well clear of the tap near the
         // origin.
         t.Piece("Far", nullptr, {5, 3, 0});
       },
       "",
       {}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    log_.clear();
    layout.build(*this);
    // Asked before any frame has run, so the query must work on a scene that was only just built.
    Object* hit = input().TargetAt({0, 0, 0});
    EXPECT_EQ(hit ? hit->Name() : "", layout.target);
    // Slightly off centre, yet inside both a 1x1 piece and a 2x1 button placed at the origin.
    Tap({0.2f, 0.1f, 0});
    EXPECT_EQ(log_, layout.tap);
    // Empties the world for the next layout, whose taps would otherwise also meet the objects of
    // this one.
    world().DestroyAll();
    rt_.Frame();
  }
}

TEST_F(PointerTest, HitAreasFollowWorldScale) {
  Object& board = Place("Board", nullptr, {});
  board.transform().SetLocalScale({2, 2, 1});
  MakeButton("Play", &board, {3, 0, 0});  // a 2x1 image, 4x2 in the world
  Piece("Piece", &board, {-3, 0, 0});     // a unit box, 2x2 in the world
  // The button is centred at x = 3 and 4 wide in the world, so it spans 1 to 5: 4.9 hits and 5.1
  // misses. The piece spans -4 to -2 and reaches y = 1, so -3.9 hits and a y of 1.1 misses.
  EXPECT_EQ(input().TargetAt({4.9f, 0.9f, 0}), board.Find("Play"));
  EXPECT_EQ(input().TargetAt({5.1f, 0, 0}), nullptr);
  EXPECT_EQ(input().TargetAt({-3.9f, -0.9f, 0}), board.Find("Piece"));
  EXPECT_EQ(input().TargetAt({-3, 1.1f, 0}), nullptr);
}

TEST_F(PointerTest, DragIsCalledEveryHeldFrameWithTheWorldPosition) {
  Object& piece = Piece("Piece");
  PressAt({0, 0, 0});
  rt_.Frame();  // the press frame: down only
  EXPECT_EQ(log_, Log{"Piece down"});
  // The third point repeats the second: a held pointer that stays still must still give a drag in
  // that frame, which makes four drags for four frames.
  const Vec3 path[] = {{1, 0, 0}, {2, 0.5f, 0}, {2, 0.5f, 0}, {-3, -4, 0}};
  for (const Vec3& p : path) {
    MoveTo(p);
    rt_.Frame();
  }
  ASSERT_EQ(Probe(piece).drags.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Compared with a tolerance because each position has gone from world to screen and back.
    EXPECT_NEAR(Probe(piece).drags[i].x, path[i].x, 1e-4) << i;
    EXPECT_NEAR(Probe(piece).drags[i].y, path[i].y, 1e-4) << i;
  }
  input().Release();
  rt_.Frames(3);
  EXPECT_EQ(Probe(piece).drags.size(), 4u);
  EXPECT_EQ(log_.back(), "Piece up");
}

// The pressed object owns the hold until the release, so Other gets no event though the pointer is
// over it. The release carries the pointer's current position, not that of the press.
TEST_F(PointerTest, TheReleaseArrivesWhereverThePointerIs) {
  Object& piece = Piece("Piece");
  Piece("Other", nullptr, {8, -4.5f, 0});
  PressAt({0, 0, 0});
  rt_.Frame();
  MoveTo({8, -4.5f, 0});  // over another target, far from the pressed one
  rt_.Frame();
  input().Release();
  rt_.Frame();
  EXPECT_EQ(log_, (Log{"Piece down", "Piece drag", "Piece up"}));
  EXPECT_NEAR(Probe(piece).up_at.x, 8, 1e-4);
  EXPECT_NEAR(Probe(piece).up_at.y, -4.5f, 1e-4);
}

// The target is picked where the press happened, at the origin, not at (3, 3) where the pointer is
// by the time the frame runs. No drag is sent, as no frame passes with the pointer held.
TEST_F(PointerTest, PressAndReleaseInOneFrameDeliverBoth) {
  Piece("Piece");
  PressAt({0, 0, 0});
  MoveTo({3, 3, 0});
  input().Release();
  rt_.Frame();
  EXPECT_EQ(log_, (Log{"Piece down", "Piece up"}));
}

// Left must get its up before Right gets its down. The last frame then finds Right held and sends
// it a drag.
TEST_F(PointerTest, AReleaseAndANewPressInOneFrameEndTheOldHoldFirst) {
  Piece("Left", nullptr, {-3, 0, 0});
  Piece("Right", nullptr, {3, 0, 0});
  PressAt({-3, 0, 0});
  rt_.Frame();
  input().Release();
  PressAt({3, 0, 0});
  rt_.Frame();
  rt_.Frame();
  EXPECT_EQ(log_, (Log{"Left down", "Left up", "Right down", "Right drag"}));
}

// `while_held` runs between the press frame and the release; `clicks` is the number of log lines
// expected afterwards.
struct ReleaseCase {
  const char* name;
  std::function<void(PointerTest&, Object& button)> while_held;
  int clicks;
};

TEST_F(PointerTest, AButtonClicksOnReleaseOverIt) {
  const ReleaseCase cases[] = {
      {"released over it", [](PointerTest&, Object&) {}, 1},
      {"released elsewhere",
       [](PointerTest& t, Object&) {
         // These are screen coordinates: a spot near a corner of the 1920x1080 viewport.
         t.input().MoveTo({10, 10});
       },
       0},
      {"moved off and back",
       [](PointerTest& t, Object&) {
         t.input().MoveTo({10, 10});
         // Lets the input see the pointer off the button before it comes back.
         t.rt_.Frame();
         // Just inside the 2x1 image, which reaches 1 to each side and 0.5 up and down.
         t.input().MoveTo(t.camera().WorldToScreen({0.9f, 0.4f, 0}));
       },
       1},
      {"made non-interactable while held",
       [](PointerTest&, Object& b) { b.GetComponent<Button>()->SetInteractable(false); }, 0},
      {"deactivated while held", [](PointerTest&, Object& b) { b.SetActive(false); }, 0},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Object& button = MakeButton("Play");
    PressAt({0, 0, 0});
    rt_.Frame();
    EXPECT_TRUE(log_.empty());  // the click waits for the release
    c.while_held(*this, button);
    // Gives the input a frame to notice the change while the pointer is still held.
    rt_.Frame();
    input().Release();
    rt_.Frame();
    EXPECT_EQ(static_cast<int>(log_.size()), c.clicks);
    world().Destroy(button);
    rt_.Frame();
  }
}

// Cancelling ends the hold in two ways: a button is let go without a click, while a dragged piece
// still gets its up, so that it is not left in the middle of a drag.
TEST_F(PointerTest, ACancelledPressClicksNoButtonButEndsADrag) {
  Object& button = MakeButton("Play");
  PressAt({0, 0, 0});
  rt_.Frame();
  input().Cancel();
  rt_.Frame();
  EXPECT_FALSE(input().IsDown());
  EXPECT_FALSE(button.GetComponent<Button>()->IsPressed());
  EXPECT_TRUE(log_.empty()) << "the button clicked";
  Tap({0, 0, 0});
  EXPECT_EQ(log_, Log{"Play click"}) << "the next press counts";
  world().Destroy(button);
  rt_.Frame();

  log_.clear();
  Piece("Piece");
  PressAt({0, 0, 0});
  rt_.Frame();
  input().Cancel();
  rt_.Frame();
  EXPECT_EQ(log_, (Log{"Piece down", "Piece up"}));
}

struct Loss {
  const char* name;
  std::function<void(Object& piece)> lose;
};

// Once the pressed object is destroyed or inactive, the hold is over for it: neither the later
// move nor the release reaches it, and only the down stays in the log.
TEST_F(PointerTest, AGoneOrInactivePressedTargetGetsNothingMore) {
  const Loss cases[] = {
      {"destroyed", [](Object& p) { p.world().Destroy(p); }},
      {"deactivated", [](Object& p) { p.SetActive(false); }},
      {"parent deactivated", [](Object& p) { p.Parent()->SetActive(false); }},
      {"reactivated after being seen inactive",
       [](Object& p) {
         p.SetActive(false);
         // Without this call the object would be active again before the input looked at it.
         // Having been seen inactive once, it does not get the hold back.
         p.world().input().Dispatch();  // the pointer sees it inactive
         p.SetActive(true);
       }},
  };
  for (const Loss& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    // Gives the piece a parent to deactivate, and one object to destroy at the end whatever became
    // of the piece.
    Object& holder = Place("Holder", nullptr, {});
    Object& piece = Piece("Piece", &holder);
    PressAt({0, 0, 0});
    rt_.Frame();
    c.lose(piece);
    MoveTo({1, 1, 0});
    rt_.Frame();
    input().Release();
    rt_.Frame();
    EXPECT_EQ(log_, Log{"Piece down"});
    world().Destroy(holder);
    rt_.Frame();
  }
}

// Destroying the object in its first handler must keep the press from its second handler and the
// release from both, hence a single line in the log.
TEST_F(PointerTest, AHandlerMayDestroyItsObjectOnPress) {
  Object& piece = Piece("Piece");
  Probe(piece).on_down = [&piece] { piece.world().Destroy(piece); };
  piece.AddComponent<PointerProbe>().log = &log_;  // a second handler, after the first
  Tap({0, 0, 0});
  EXPECT_EQ(log_, Log{"Piece down"});
  EXPECT_EQ(input().PressedTarget(), nullptr);
}

}  // namespace
}  // namespace engine
