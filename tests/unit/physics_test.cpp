/*
 * Checks the trigger contacts that the physics steps deliver between box colliders: when they
 * begin, repeat, end and survive changes made by handlers. Probes on the bodies write each call to
 * a log owned by the test, so both the calls and their order can be compared. Time moves by
 * frames, while contacts are worked out in fixed steps of a fiftieth of a second, so the tests
 * count steps rather than frames. The last tests cover the geometry of the world box and the
 * fields a scene can set.
 */
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

// Writes each trigger call its object gets into a log shared by the test ("A enter B"), so the
// log outlives objects that a handler destroys.
class ContactProbe : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  int enters = 0;
  int stays = 0;
  // Optional; runs inside the physics step, so what it does happens while other contacts of that
  // step are still to be delivered.
  std::function<void(BoxCollider&)> on_enter;

  // Counting and logging come before on_enter, because the handler may destroy this very object
  // and nothing here should be touched after that.
  void OnTriggerEnter(BoxCollider& other) override {
    ++enters;
    Note("enter", other);
    if (on_enter) on_enter(other);
  }
  void OnTriggerStay(BoxCollider& other) override {
    ++stays;
    Note("stay", other);
  }

 private:
  void Note(const char* what, BoxCollider& other) {
    if (log) log->push_back(object().Name() + " " + what + " " + other.object().Name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World& world() { return rt_.world(); }
  Physics& physics() { return rt_.runtime().physics(); }

  // A unit box with a probe, at `x` on the x axis.
  Object& Body(const std::string& name, float x, Object* parent = nullptr) {
    // Colliders start as triggers of size 1 by 1, so two such bodies overlap when their x
    // positions differ by less than 1.
    Object& o = world().CreateObject(name, parent);
    o.transform().SetLocalPosition({x, 0, 0});
    o.AddComponent<BoxCollider>();
    o.AddComponent<ContactProbe>().log = &log_;
    return o;
  }
  // The object must have a probe: the pointer is dereferenced unchecked.
  static ContactProbe& Probe(Object& o) { return *o.GetComponent<ContactProbe>(); }
  static BoxCollider& Collider(Object& o) { return *o.GetComponent<BoxCollider>(); }
  // Runs frames until `steps` more physics steps have run.
  void Steps(int steps) {
    // The target counts steps because a 1/60 s frame is shorter than a step and may run none.
    const int target = physics().StepsTaken() + steps;
    while (physics().StepsTaken() < target) rt_.Frame();
  }

  TestRuntime rt_;
  std::vector<std::string> log_;
};

TEST_F(PhysicsTest, ContactBeginsOnceAndStaysAtEveryStep) {
  Object& a = Body("A", 0);
  Object& b = Body("B", 0.5f);
  rt_.Run(1.0);

  // One second holds 50 steps: the first delivers the enter and the other 49 a stay. Within a step
  // A hears of the pair before B, the order in which they were made.
  EXPECT_EQ(physics().StepsTaken(), 50);
  for (Object* o : {&a, &b}) {
    EXPECT_EQ(Probe(*o).enters, 1) << o->Name();
    EXPECT_EQ(Probe(*o).stays, 49) << o->Name();
  }
  ASSERT_GE(log_.size(), 4u);
  EXPECT_EQ(log_[0], "A enter B");
  EXPECT_EQ(log_[1], "B enter A");
  EXPECT_EQ(log_[2], "A stay B");
  EXPECT_EQ(log_[3], "B stay A");
}

TEST_F(PhysicsTest, StepsRunFiftyTimesASecondAtAnyFrameRate) {
  for (double frame : {1.0 / 60, 1.0 / 30, 1.0 / 144, 1.0 / 50, 0.1}) {
    TestRuntime rt;
    int frames_with_two_or_more = 0;
    int last = 0;
    // Rounded, since dividing 1 by an inexact frame time may land just under a whole number, and
    // truncating would then drop a frame.
    for (int i = 0; i < static_cast<int>(std::lround(1.0 / frame)); ++i) {
      rt.runtime().Frame(frame);
      // The comparison adds 1 when this frame alone ran two or more steps. At 0.1 s a frame, each
      // of the 10 frames has to run about 5.
      frames_with_two_or_more += rt.runtime().physics().StepsTaken() - last >= 2;
      last = rt.runtime().physics().StepsTaken();
    }
    EXPECT_EQ(rt.runtime().physics().StepsTaken(), 50) << "frame " << frame;
    // A 60 fps frame runs 0, 1 or 2 steps; only frames longer than a step run several.
    if (frame < Physics::kStep) {
      EXPECT_EQ(frames_with_two_or_more, 0) << "frame " << frame;
    }
  }
}

TEST_F(PhysicsTest, FirstStepIsDueAtOneFiftiethOfASecond) {
  // A step falls due at each multiple of 0.02 s: 0.0167 s has passed none, 0.0333 s has passed one
  // and 0.05 s has passed two.
  rt_.Frame();  // t = 1/60
  EXPECT_EQ(physics().StepsTaken(), 0);
  rt_.Frame();  // t = 2/60
  EXPECT_EQ(physics().StepsTaken(), 1);
  rt_.Frame();  // t = 3/60 = 0.05
  EXPECT_EQ(physics().StepsTaken(), 2);
}

struct Arrangement {
  const char* name;
  std::function<void(Object& a, Object& b)> arrange;
  bool touches;
};

TEST_F(PhysicsTest, ContactNeedsTwoLiveCollidersAndATrigger) {
  const Arrangement cases[] = {
      {"both triggers", [](Object&, Object&) {}, true},
      {"one trigger", [](Object& a, Object&) { Collider(a).SetTrigger(false); }, true},
      {"neither a trigger",
       [](Object& a, Object& b) {
         Collider(a).SetTrigger(false);
         Collider(b).SetTrigger(false);
       },
       false},
      {"a disabled collider", [](Object&, Object& b) { Collider(b).SetEnabled(false); }, false},
      {"an inactive object", [](Object&, Object& b) { b.SetActive(false); }, false},
      {"an inactive parent", [](Object&, Object& b) { b.Parent()->SetActive(false); }, false},
      {"a destroyed collider", [](Object&, Object& b) { b.world().Destroy(Collider(b)); }, false},
      {"apart",
       [](Object&, Object& b) {
         // A spans 0 to 1 on the x axis and B now starts at 1.01, a gap of 0.01.
         b.transform().SetPosition({1.51f, 0, 0});
       },
       false},
  };
  for (const Arrangement& c : cases) {
    // Each row has its own world and log, so a body left over from another row cannot add
    // contacts.
    TestRuntime rt;
    std::vector<std::string> log;
    auto body = [&](const char* name, Object* parent) -> Object& {
      Object& o = rt.world().CreateObject(name, parent);
      o.transform().SetLocalPosition({0.5f, 0, 0});
      o.AddComponent<BoxCollider>();
      o.AddComponent<ContactProbe>().log = &log;
      return o;
    };
    Object& a = body("A", nullptr);
    // B gets a parent so that one row can switch off the parent alone. The arrangement is made
    // before any frame runs, so a row that must not touch never has a contact to end.
    Object& b = body("B", &rt.world().CreateObject("Holder"));
    c.arrange(a, b);
    rt.Run(0.5);
    if (c.touches) {
      EXPECT_EQ(log.size(), 50u) << c.name;  // 25 steps, both sides
    } else {
      EXPECT_TRUE(log.empty()) << c.name << ": " << (log.empty() ? "" : log.front());
    }
  }
}

TEST_F(PhysicsTest, CollidersOfOneObjectDoNotTouchEachOther) {
  Object& a = Body("A", 0);
  a.AddComponent<BoxCollider>().SetSize({3, 3});  // a wider zone around its own body
  Steps(3);
  EXPECT_TRUE(log_.empty());
  // B spans 0.7 to 1.7, beyond the body's edge at 0.5 but inside the zone's at 1.5, so a single
  // pair meets and each side is told once.
  Body("B", 1.2f);  // inside the zone only
  Steps(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"A enter B", "B enter A"}));
}

struct Interruption {
  const char* name;
  std::function<void(Object& b)> end;
  std::function<void(Object& b)> restore;
};

TEST_F(PhysicsTest, ContactEndsAndBeginsAgainLater) {
  const Interruption cases[] = {
      {"separating",
       [](Object& b) {
         b.transform().SetPosition({3, 0, 0});
       },
       [](Object& b) {
         b.transform().SetPosition({0.5f, 0, 0});
       }},
      {"disabling the collider", [](Object& b) { Collider(b).SetEnabled(false); },
       [](Object& b) { Collider(b).SetEnabled(true); }},
      {"deactivating the object", [](Object& b) { b.SetActive(false); },
       [](Object& b) { b.SetActive(true); }},
  };
  for (const Interruption& c : cases) {
    SCOPED_TRACE(c.name);
    Object& a = Body(std::string("A ") + c.name, 0);
    Object& b = Body(std::string("B ") + c.name, 0.5f);
    // Five steps give 1 enter and 4 stays. The 10 steps apart add nothing, and the 3 after
    // restoring give a second enter and 2 more stays, 6 in all.
    Steps(5);
    EXPECT_EQ(Probe(a).enters, 1);
    EXPECT_EQ(Probe(a).stays, 4);
    c.end(b);
    Steps(10);
    EXPECT_EQ(Probe(a).stays, 4);
    c.restore(b);
    Steps(3);
    EXPECT_EQ(Probe(a).enters, 2);
    EXPECT_EQ(Probe(b).enters, 2);
    EXPECT_EQ(Probe(a).stays, 6);
    // The cases share one world and one place, so this pair must go before the next is made there.
    world().Destroy(a);
    world().Destroy(b);
  }
}

struct HandlerAction {
  const char* name;
  std::function<void(Object& self, Object& other)> act;
  // The whole log expected after the first step, in order of delivery.
  std::vector<std::string> first_step;
};

// A meets B and C at once; A's handler acts when it meets B. The pairs are delivered in the
// order the colliders were made: (A, B), (A, C), (B, C).
TEST_F(PhysicsTest, HandlersMayDestroyOrDeactivateWhileAStepRuns) {
  // Once B is destroyed, deactivated or loses its collider, its own enter and the pair (B, C) are
  // dropped, while (A, C) still arrives. When A destroys itself, only (B, C) is left. Moving B
  // cancels nothing: all three pairs of that step are still delivered to both sides.
  const HandlerAction cases[] = {
      {"destroy the other object",
       [](Object&, Object& b) { b.world().Destroy(b); },
       {"A enter B", "A enter C", "C enter A"}},
      {"destroy the other collider",
       [](Object&, Object& b) { b.world().Destroy(*b.GetComponent<BoxCollider>()); },
       {"A enter B", "A enter C", "C enter A"}},
      {"deactivate the other",
       [](Object&, Object& b) { b.SetActive(false); },
       {"A enter B", "A enter C", "C enter A"}},
      {"disable the other collider",
       [](Object&, Object& b) { b.GetComponent<BoxCollider>()->SetEnabled(false); },
       {"A enter B", "A enter C", "C enter A"}},
      {"destroy itself",
       [](Object& a, Object&) { a.world().Destroy(a); },
       {"A enter B", "B enter C", "C enter B"}},
      {"move the other away",
       [](Object&, Object& b) {
         b.transform().SetPosition({9, 9, 0});
       },
       {"A enter B", "B enter A", "A enter C", "C enter A", "B enter C", "C enter B"}},
  };
  for (const HandlerAction& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime rt;
    std::vector<std::string> log;
    auto body = [&](const char* name) -> Object& {
      Object& o = rt.world().CreateObject(name);
      o.AddComponent<BoxCollider>();
      o.AddComponent<ContactProbe>().log = &log;
      return o;
    };
    Object& a = body("A");
    Object& b = body("B");
    body("C");
    // A's handler is called again for C, when B may already be destroyed, so B is compared through
    // a Ref and not through the plain reference.
    Ref<Object> b_ref(&b);
    a.GetComponent<ContactProbe>()->on_enter = [&a, b_ref, &c](BoxCollider& other) {
      if (&other.object() == b_ref.get()) c.act(a, *b_ref);
    };
    // The first frame ends at 1/60 s, before a step is due; the second passes 1/50 s.
    rt.Frames(2);  // the first step
    EXPECT_EQ(log, c.first_step);
    rt.Run(0.5);  // later steps and sweeps stay safe
  }
}

TEST_F(PhysicsTest, ANewColliderAfterADestroyedOneBeginsItsOwnContact) {
  Body("A", 0);
  Object& b = Body("B", 0.5f);
  const std::size_t registered = physics().ColliderCount();
  Steps(3);
  world().Destroy(b);
  // The collider leaves the count at once, before the next frame.
  EXPECT_EQ(physics().ColliderCount(), registered - 1);
  rt_.Frame();  // sweeps B's memory
  log_.clear();
  // The new collider may be given the old one's address. If the contact with B were still
  // remembered, this step would log a stay where an enter is due.
  Body("B2", 0.5f);
  Steps(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"A enter B2", "B2 enter A"}));
}

struct BoxCase {
  Vec3 position;
  Vec3 parent_scale;
  Vec3 scale;
  Vec2 size;
  Vec2 offset;
  // In the order min_x, min_y, max_x, max_y.
  BoxCollider::Box expected;
};

TEST_F(PhysicsTest, WorldBoxFollowsPositionOffsetAndScale) {
  // Third row: scale (2, 3) turns the offset (1, 1) into a centre at (2, 3) and the unit size into
  // half extents 1 and 1.5, giving 1 to 3 and 1.5 to 4.5. In the fourth the parent's scale of 2
  // acts the same way. In the last the offset 1 mirrors to -1, with half width 1, giving -2 to 0.
  const BoxCase cases[] = {
      {{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1}, {0, 0}, {-0.5f, -0.5f, 0.5f, 0.5f}},
      {{2, -1, 5}, {1, 1, 1}, {1, 1, 1}, {2, 4}, {0, 0}, {1, -3, 3, 1}},
      {{0, 0, 0}, {1, 1, 1}, {2, 3, 1}, {1, 1}, {1, 1}, {1, 1.5f, 3, 4.5f}},
      {{0, 0, 0}, {2, 2, 1}, {1, 1, 1}, {1, 1}, {0.5f, 0}, {0, -1, 2, 1}},
      // A mirrored object keeps a box of positive size; its offset mirrors with it.
      {{0, 0, 0}, {1, 1, 1}, {-1, 1, 1}, {2, 2}, {1, 0}, {-2, -1, 0, 1}},
  };
  for (const BoxCase& c : cases) {
    Object& parent = world().CreateObject("P");
    parent.transform().SetLocalScale(c.parent_scale);
    Object& o = world().CreateObject("O", &parent);
    o.transform().SetPosition(c.position);
    o.transform().SetLocalScale(c.scale);
    BoxCollider& collider = o.AddComponent<BoxCollider>();
    collider.SetSize(c.size);
    collider.SetOffset(c.offset);
    const BoxCollider::Box box = collider.WorldBox();
    EXPECT_NEAR(box.min_x, c.expected.min_x, 1e-5);
    EXPECT_NEAR(box.min_y, c.expected.min_y, 1e-5);
    EXPECT_NEAR(box.max_x, c.expected.max_x, 1e-5);
    EXPECT_NEAR(box.max_y, c.expected.max_y, 1e-5);
    world().Destroy(parent);
  }
}

// Scene files only name fields; nothing in them resolves.
class NoReferences : public FieldContext {
 public:
  Object* ResolveObject(const std::string&) override { return nullptr; }
  Component* ResolveComponent(const std::string&, std::type_index, const std::string&) override {
    return nullptr;
  }
  const Sprite* ResolveSprite(const std::string&) override { return nullptr; }
  const SoundAsset* ResolveSound(const std::string&) override { return nullptr; }
  void Error(const std::string& message) override { errors.push_back(message); }
  std::vector<std::string> errors;
};

TEST_F(PhysicsTest, SceneFilesSetSizeOffsetAndTrigger) {
  BoxCollider& collider = world().CreateObject("Zone").AddComponent<BoxCollider>();
  // The other tests lean on these defaults when they add a collider without setting anything.
  EXPECT_TRUE(collider.IsTrigger());
  EXPECT_FLOAT_EQ(collider.Size().x, 1);
  EXPECT_FLOAT_EQ(collider.Size().y, 1);

  const TypeInfo* type = world().types().Find("BoxCollider");
  ASSERT_NE(type, nullptr);
  // The JSON library reads a braced list as an object only when each element is a pair that starts
  // with a string, so the outer list becomes an object and {2, 3} an array.
  const nlohmann::json fields = {{"size", {2, 3}}, {"offset", {0.5, -1}}, {"is_trigger", false}};
  NoReferences context;
  for (const auto& [name, value] : fields.items()) {
    // Fields are found by name through the type's own table, so a renamed field fails here by
    // name.
    const FieldInfo* field = type->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_TRUE(field->read(collider, value, context)) << name;
  }
  EXPECT_TRUE(context.errors.empty());
  EXPECT_FLOAT_EQ(collider.Size().x, 2);
  EXPECT_FLOAT_EQ(collider.Size().y, 3);
  EXPECT_FLOAT_EQ(collider.Offset().x, 0.5f);
  EXPECT_FLOAT_EQ(collider.Offset().y, -1);
  EXPECT_FALSE(collider.IsTrigger());
}

}  // namespace
}  // namespace engine
