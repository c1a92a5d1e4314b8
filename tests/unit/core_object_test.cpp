/*
 * Checks the object tree and the component lifecycle, with a fresh TestRuntime for each test. The
 * object tests reparent, reorder and deactivate objects, then read back placement, order and
 * active state. The component tests attach a Probe and drive the world by frames, enabling and
 * destroying; some compare the log its hooks fill, the others ask whether references and lookups
 * still find it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

// Records its lifecycle calls into a shared log.
class Probe : public Component {
 public:
  static void Reflect(TypeBuilder<Probe>&) {}
  // Null until a test sets it; Note then records nothing, which suits the tests that don't look at
  // the order of calls.
  std::vector<std::string>* log = nullptr;
  std::string tag;

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) {
    if (log) log->push_back(tag + what);
  }
};

TEST(ObjectTest, ReparentKeepsWorldPlacement) {
  TestRuntime rt;
  World& w = rt.world();
  Object& a = w.CreateObject("A");
  a.transform().SetLocalPosition({2, 1, 0});
  a.transform().SetLocalRotation(90);
  a.transform().SetLocalScale({2, 2, 1});
  Object& child = w.CreateObject("Child");
  child.transform().SetPosition({3, 4, 0});
  child.transform().SetRotation(30);

  // The offset from A is (1, 3). Turned back by A's 90 degrees it is (3, -1), and halved for A's
  // scale of 2 it is (1.5, -0.5), the local position expected below.
  child.SetParent(&a);
  EXPECT_NEAR(child.transform().Position().x, 3, 1e-5);
  EXPECT_NEAR(child.transform().Position().y, 4, 1e-5);
  EXPECT_NEAR(child.transform().Rotation(), 30, 1e-5);
  EXPECT_NEAR(child.transform().LossyScale().x, 1, 1e-5);
  // Local placement is now relative to the rotated, scaled parent.
  EXPECT_NEAR(child.transform().LocalPosition().x, 1.5f, 1e-5);
  EXPECT_NEAR(child.transform().LocalPosition().y, -0.5f, 1e-5);
  EXPECT_EQ(child.Path(), "A/Child");
  EXPECT_EQ(w.Find("A/Child"), &child);
}

TEST(ObjectTest, SiblingOrderAndMoveToLast) {
  TestRuntime rt;
  World& w = rt.world();
  Object& root = w.CreateObject("Root");
  Object& a = w.CreateObject("a", &root);
  Object& b = w.CreateObject("b", &root);
  Object& c = w.CreateObject("c", &root);
  EXPECT_EQ(b.SiblingIndex(), 1);
  // The others close the gap: a b c becomes b c a, and moving c to index 0 then gives c b a.
  a.SetAsLastSibling();
  EXPECT_EQ(root.Child(0), &b);
  EXPECT_EQ(root.Child(1), &c);
  EXPECT_EQ(root.Child(2), &a);
  c.SetSiblingIndex(0);
  EXPECT_EQ(root.Child(0), &c);
}

TEST(ObjectTest, ActiveInHierarchyFollowsParents) {
  TestRuntime rt;
  World& w = rt.world();
  Object& parent = w.CreateObject("P");
  Object& child = w.CreateObject("C", &parent);
  // Turns off the parent's own flag only. The child keeps its own, so it comes back with the
  // parent without a call on it.
  parent.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(ComponentTest, LifecycleOrderAndStartBeforeFirstFrame) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
  TestRuntime rt;
  Object& o = rt.world().CreateObject("O");
  // Holds the hooks back until the log is set; "create" and "enable" then arrive together on
  // resume.
  rt.world().SuspendLifecycle();
  Probe& p = o.AddComponent<Probe>();
  p.log = &log;
  rt.world().ResumeLifecycle();
  EXPECT_EQ(log, (std::vector<std::string>{"create", "enable"}));
  // "start" comes with this frame. Turning the object off and on again afterwards logs "disable"
  // and "enable" but no second "start".
  rt.Frame();
  o.SetActive(false);
  o.SetActive(true);
  rt.world().Destroy(o);
  EXPECT_EQ(log, (std::vector<std::string>{"create", "enable", "start", "disable", "enable",
                                           "disable", "destroy"}));
}

TEST(ComponentTest, DisabledComponentStartsOnlyWhenFirstEnabled) {
  std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
  TestRuntime rt;
  Object& o = rt.world().CreateObject("O");
  rt.world().SuspendLifecycle();
  Probe& p = o.AddComponent<Probe>();
  p.log = &log;
  // Done while the lifecycle is suspended, so the resume creates the component without enabling
  // it, and the frames that follow don't start it.
  p.SetEnabled(false);
  rt.world().ResumeLifecycle();
  rt.Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"create"}));
  p.SetEnabled(true);
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"create", "enable", "start"}));
}

TEST(ComponentTest, DestroyedObjectReadsAsNoneAtOnceAndIsSweptAfterTheFrame) {
  TestRuntime rt;
  Object& o = rt.world().CreateObject("O");
  Probe& p = o.AddComponent<Probe>();
  Ref<Object> object_ref(&o);
  Ref<Probe> component_ref(&p);
  rt.world().Destroy(o);
  EXPECT_FALSE(object_ref);
  EXPECT_FALSE(component_ref);
  EXPECT_EQ(rt.world().Roots().size(), 1u);  // still in the walk until the sweep
  rt.Frame();
  EXPECT_TRUE(rt.world().Roots().empty());
  // The reference still answers after the sweep; the plain references o and p are not used past
  // that point.
  EXPECT_FALSE(object_ref);
}

TEST(ComponentTest, GetComponentFindsByTypeAndSkipsDestroyed) {
  TestRuntime rt;
  Object& o = rt.world().CreateObject("O");
  Probe& p = o.AddComponent<Probe>();
  EXPECT_EQ(o.GetComponent<Probe>(), &p);
  // Destroys the component alone. No frame runs before the lookup, so GetComponent has to pass
  // over it without waiting for a sweep.
  rt.world().Destroy(p);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
}

}  // namespace
}  // namespace engine
