/*
 * Moves a simulated finger over an item and checks how Drag picks it up, carries it, drops it and
 * sends it back. The tests call Build first, then press, move and release through the fixture's
 * helpers, and read the item's position, its collider and the logged notifications. The press
 * records offset and old_position, the frames after it place the item at the finger plus that
 * offset, and the release either leaves the item there or hops it back to old_position.
 */
#include "game/drag/drag.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "tests/unit/item_and_goal.h"
#include "tests/unit/test_world.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::testing::TestRuntime;

constexpr double kFrame = TestRuntime::kFrame;
// The window's 1080 pixels of height thus span 10 world units.
constexpr float kPixelsPerUnit = 108;  // the default 1920x1080 window
constexpr float kNear = 1e-4f;

// Stands for a kind that reaches its goal while the finger still holds it.
class CatchingDrag : public Drag {
 public:
  static void Reflect(engine::TypeBuilder<CatchingDrag>&) {}
  // Capturing from the trigger ends the drag in the middle of a hold: afterwards is_dragable is
  // false and the collider is off, which the capture test checks.
  void OnTriggerEnter(engine::BoxCollider& other) override {
    if (other.object().Name() == "Goal") Capture();
  }
};

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kNear) << what;
  EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

class DragTest : public testing::ItemAndGoalTest {
 protected:
  // The type must be registered before Build names it in the item's JSON.
  DragTest() { rt_.world().types().Add<CatchingDrag, Drag>("CatchingDrag"); }

  // The item as a Drag of `type` with `fields`; only a CatchingDrag reacts to the goal.
  void Build(const std::string& type = "Drag", nlohmann::json fields = nlohmann::json::object()) {
    fields["type"] = type;
    BuildItemAndGoal(nlohmann::json::array({fields}));
  }
};

TEST_F(DragTest, GrabbedPointStaysUnderTheFingerEveryFrame) {
  Build();
  const Vec3 grab = kStart + Vec3{0.3f, -0.2f, 0};
  Press(grab);
  // The offset is the item's place minus the finger's: the finger is at the start plus (0.3,
  // -0.2), which leaves (-0.3, 0.2).
  ExpectNear(drag_->offset, {-0.3f, 0.2f, 0}, "offset");
  ExpectNear(drag_->old_position, kStart, "old position");
  EXPECT_EQ(log_, std::vector<std::string>{"down"}) << "the press frame does not drag";

  const Vec3 to{0.5f, -1.5f, 0};
  for (int i = 1; i <= 12; ++i) {
    const Vec3 finger = engine::Lerp(grab, to, float(i) / 12);
    rt_.runtime().input().MoveTo(Screen(finger));
    rt_.Frame();
    ExpectNear(Position(), finger + Vec3{-0.3f, 0.2f, 0}, "frame " + std::to_string(i));
  }
  // A finger held still still drags: one move a frame.
  rt_.Run(5 * kFrame);
  // Twelve frames with the finger moving and five with it still make 17.
  EXPECT_EQ(Count("move"), 17);
  ExpectNear(drag_->old_position, kStart, "old position is the press's");
}

TEST_F(DragTest, NotificationsSeeTheStateOfTheirMoment) {
  // With no return the item stays at the drop, so the second press starts from a place other than
  // kStart and a stale old_position can be told from a new one.
  Build("Drag", {{"is_allowed_to_return", false}});
  Vec3 offset_at_down, old_at_down, position_at_move;
  bool collider_at_up = false;
  drag_->ActionDownEvent.Add([&] {
    offset_at_down = drag_->offset;
    old_at_down = drag_->old_position;
  });
  drag_->ActionMoveEvent.Add([&] { position_at_move = Position(); });
  drag_->ActionUpEvent.Add([&] { collider_at_up = ColliderOn(); });

  Press(kStart);
  const Vec3 drop{0, 0, 0};
  MoveTo(kStart, drop, 6);
  ExpectNear(position_at_move, drop, "the move is raised after the item moved");
  Release();
  EXPECT_TRUE(collider_at_up);

  // The second press: the offset is new when the press is raised, old_position not yet.
  Press(drop + Vec3{0.25f, 0.25f, 0});
  ExpectNear(offset_at_down, {-0.25f, -0.25f, 0}, "offset at the press");
  ExpectNear(old_at_down, kStart, "old position at the press");
  ExpectNear(drag_->old_position, drop, "old position after the press");
}

TEST_F(DragTest, PressAndReleaseInPlaceHopsUpAndBackDownInHalfASecond) {
  Build();
  Press(kStart);
  Release();
  const double released = rt_.Now();
  EXPECT_EQ(log_, (std::vector<std::string>{"down", "up"}));
  EXPECT_FALSE(ColliderOn());

  double peak = -1e9, peak_at = 0;
  // The small margin keeps rounding in the summed frame times from adding a frame after the
  // landing. The same test inside the loop leaves out the landing frame, in which the collider is
  // already back on.
  while (rt_.Now() - released < Drag::kReturnSeconds - 1e-9) {
    rt_.Frame();
    if (Position().y > peak) {
      peak = Position().y;
      peak_at = rt_.Now() - released;
    }
    EXPECT_NEAR(Position().x, kStart.x, kNear);
    if (rt_.Now() - released < Drag::kReturnSeconds - 1e-9) {
      EXPECT_FALSE(ColliderOn()) << "at " << rt_.Now() - released;
    }
  }
  EXPECT_NEAR(peak, kStart.y + Drag::kReturnHopHeight, 1e-3);
  EXPECT_NEAR(peak_at, 0.25, kFrame);
  ExpectNear(Position(), kStart, "landed");
  EXPECT_TRUE(ColliderOn());
  EXPECT_FALSE(Moving());
}

TEST_F(DragTest, ReleaseAfterADragHopsBackToWhereThePressBegan) {
  Build();
  Press(kStart);
  MoveTo(kStart, {0, -3, 0}, 10);
  Release();
  rt_.Run(Drag::kReturnSeconds / 2);
  // Halfway through the time, the straight path is taken at three quarters of its length, and the
  // item must be over one unit above that point.
  EXPECT_GT(Position().y, engine::Lerp(Vec3{0, -3, 0}, kStart, 0.75f).y + 1)
      << "hops over the line";
  rt_.Run(Drag::kReturnSeconds / 2 - kFrame);
  EXPECT_FALSE(ColliderOn());
  rt_.Frame();
  ExpectNear(Position(), kStart, "back where it was picked up");
  EXPECT_TRUE(ColliderOn());
}

TEST_F(DragTest, PressDuringReturnHopIsIgnored) {
  Build();
  Press(kStart);
  MoveTo(kStart, {0, 0, 0}, 6);
  Release();
  rt_.Run(0.2);
  // Cleared after the first release, so an entry found below could come only from the press made
  // during the hop.
  log_.clear();
  const Vec3 at = Position();
  Press(at);
  MoveTo(at, {4, 3, 0}, 6);
  Release();
  EXPECT_TRUE(log_.empty());
  rt_.Run(0.5);
  ExpectNear(Position(), kStart, "the hop was not disturbed");
  ExpectNear(drag_->old_position, kStart, "old position");

  // Landed, it can be picked up again.
  Press(kStart);
  EXPECT_EQ(log_, std::vector<std::string>{"down"});
}

// A press on an item that may not be dragged: nothing follows, nothing is raised, no hop.
TEST_F(DragTest, NonDraggableItemIgnoresPressDragAndRelease) {
  // The stored values differ from what a press at kStart would write, kStart and a zero offset, so
  // a press that wrote either field would show.
  Build("Drag", {{"is_dragable", false}, {"old_position", {7, 7, 0}}, {"offset", {1, 1, 0}}});
  Press(kStart);
  MoveTo(kStart, {0, 0, 0}, 6);
  Release();
  EXPECT_TRUE(log_.empty());
  ExpectNear(Position(), kStart, "stays");
  ExpectNear(drag_->old_position, {7, 7, 0}, "old position kept");
  ExpectNear(drag_->offset, {1, 1, 0}, "offset kept");
  EXPECT_TRUE(ColliderOn());
  EXPECT_FALSE(Moving());
}

TEST_F(DragTest, ItemCapturedWhileHeldStopsFollowingAndItsReleaseDoesNothing) {
  Build("CatchingDrag");
  Press(kStart);
  Vec3 caught_at;
  int frames = 0;
  // The finger's path runs two units past the goal, so the capture has to come while the finger is
  // still moving.
  const Vec3 beyond = kGoal + Vec3{2, 0, 0};
  for (; frames < 60 && drag_->is_dragable; ++frames) {
    rt_.runtime().input().MoveTo(Screen(engine::Lerp(kStart, beyond, float(frames + 1) / 60)));
    rt_.Frame();
  }
  ASSERT_FALSE(drag_->is_dragable) << "never reached the goal";
  EXPECT_LT(frames, 60) << "caught on the way, before the finger stopped";
  EXPECT_FALSE(ColliderOn());
  caught_at = Position();
  const int moves = Count("move");

  // The loop counted the capturing frame before it stopped, so frames / 60 is exactly where the
  // finger stands, and this move goes on without a jump.
  MoveTo(engine::Lerp(kStart, beyond, float(frames) / 60), beyond, 10);
  ExpectNear(Position(), caught_at, "no longer follows the finger");
  EXPECT_EQ(Count("move"), moves);
  Release();
  rt_.Run(1);
  EXPECT_EQ(Count("up"), 0);
  EXPECT_FALSE(Moving());
  ExpectNear(Position(), caught_at, "no return");
  EXPECT_FALSE(ColliderOn());
}

TEST_F(DragTest, ItemThatMayNotReturnStaysWhereDroppedAndIsPickableAtOnce) {
  Build("Drag", {{"is_allowed_to_return", false}});
  const Vec3 drop{1, -2, 0};
  Press(kStart);
  MoveTo(kStart, drop, 8);
  Release();
  EXPECT_EQ(Count("up"), 1);
  EXPECT_TRUE(ColliderOn());
  EXPECT_FALSE(Moving());

  Press(drop);
  EXPECT_EQ(Count("down"), 2) << "pickable in the frame after the drop";
  ExpectNear(drag_->old_position, drop, "picked up from the drop");
  Release();
  rt_.Run(1);
  ExpectNear(Position(), drop, "still there");
}

struct OffsetCase {
  Vec2 offset_value;
  // The shift is the offset value negated and divided by 108 pixels per unit: (54, 0) gives -54 /
  // 108 = -0.5 along x, and (-27, 81) gives (0.25, -0.75).
  Vec3 shift;  // world units: where the item is carried, from where the grab alone keeps it
};

class DragOffsetValueTest : public DragTest, public ::testing::WithParamInterface<OffsetCase> {};

// offsetValue is screen pixels with y up, applied at the press only: the item keeps still in
// the press frame and takes its carried place from the first drag frame, finger held still.
TEST_P(DragOffsetValueTest, ShiftsTheItemFromTheFirstDragFrameOn) {
  const OffsetCase& c = GetParam();
  Build("Drag", {{"offsetValue", {c.offset_value.x, c.offset_value.y}}});
  const Vec3 grab = kStart + Vec3{0.2f, 0.1f, 0};
  Press(grab);
  ExpectNear(Position(), kStart, "the press frame");
  rt_.Frame();
  ExpectNear(Position(), kStart + c.shift, "first drag frame");
  const Vec3 finger{1, 1, 0};
  MoveTo(grab, finger, 5);
  // With the finger at (1, 1) and an offset value of (54, 0), the item is carried at x = 1 - 0.2 -
  // 0.5 = 0.3 and y = 1 - 0.1 = 0.9.
  ExpectNear(Position(), finger + Vec3{-0.2f, -0.1f, 0} + c.shift, "carried");
  Release();
  rt_.Run(Drag::kReturnSeconds);
  ExpectNear(Position(), kStart, "returns to the press's place, not the shifted one");
}

INSTANTIATE_TEST_SUITE_P(DragOffsetValue, DragOffsetValueTest,
                         ::testing::Values(OffsetCase{{0, -100}, {0, 100 / kPixelsPerUnit, 0}},
                                           OffsetCase{{54, 0}, {-0.5f, 0, 0}},
                                           OffsetCase{{-27, 81}, {0.25f, -0.75f, 0}}));

}  // namespace
}  // namespace game
