/*
 * Checks what becomes of references when objects are destroyed or copied. Pointer holds one Ref of
 * each kind and reads through its peer every frame, so a stale reference is met in the middle of a
 * running frame. Destruction is asked for first and carried out by stepping the world, after which
 * a Ref tests false. Instantiate copies a tree at once, and the copied Refs are compared by
 * address with the copy's objects and with those outside it.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// A component that points at other objects, some inside its own tree and some outside.
class Pointer : public Component {
 public:
  Ref<SceneObject> target;
  Ref<Transform> anchor;
  Ref<Pointer> peer;
  float speed = 0;

  // With a missing or destroyed peer the assignment is not reached: an error is logged and
  // lastSeenSpeed keeps its former value. Its start value of -1 tells "never read" from a speed of
  // 0.
  void OnFrame() override { lastSeenSpeed = peer->speed; }
  float lastSeenSpeed = -1;

  // Gives the type registry the fields by name. lastSeenSpeed is not among them.
  static void Reflect(TypeBuilder<Pointer>& type) {
    type.Name("Pointer")
        .Field("target", &Pointer::target)
        .Field("anchor", &Pointer::anchor)
        .Field("peer", &Pointer::peer)
        .Field("speed", &Pointer::speed);
  }
};

TEST(Destroy, TakesEffectAtTheEndOfTheFrameForTheObjectItsChildrenAndTheirComponents) {
  TestWorld test;
  SceneObject& parent = test.Create("parent");
  SceneObject& child = test.Create("child");
  child.transform().SetParent(&parent.transform());
  // The Refs are taken while everything is alive. After the step the plain references dangle, so
  // the checks go through the Refs alone.
  Ref<SceneObject> parentRef(parent);
  Ref<SceneObject> childRef(child);
  Ref<Pointer> componentRef(child.AddComponent<Pointer>());
  Ref<Transform> transformRef(child.transform());

  test.world().Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the frame ends";
  test.Step();

  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(transformRef);
  EXPECT_TRUE(componentRef == nullptr);
  EXPECT_EQ(test.world().Find("child"), nullptr);
  EXPECT_EQ(test.scene().objectCount(), 0u);
}

TEST(Destroy, AfterADelayOfGameTime) {
  TestWorld test;
  Ref<SceneObject> doomed(test.Create("doomed"));
  test.world().Destroy(*doomed, 1.0f);
  test.StepSeconds(0.9f);
  EXPECT_TRUE(doomed);
  // The delay counts scaled time: 0.9 s pass, then 2 s at scale 0 add nothing, and the last 0.2 s
  // bring it to 1.1 s, past the limit of 1.
  test.world().clock().SetTimeScale(0);
  test.StepSeconds(2.0f);
  EXPECT_TRUE(doomed);
  test.world().clock().SetTimeScale(1);
  test.StepSeconds(0.2f);
  EXPECT_FALSE(doomed);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
  TestWorld test;
  SceneObject& object = test.Create("object");
  Ref<Pointer> pointer(object.AddComponent<Pointer>());
  test.world().Destroy(*pointer);
  test.Step();
  EXPECT_FALSE(pointer);
  EXPECT_EQ(object.GetComponent<Pointer>(), nullptr);
  EXPECT_TRUE(object.IsAlive());
}

TEST(StaleReferences, UsingOneIsALoggedErrorAndTheFrameGoesOn) {
  TestWorld test;
  Pointer& user = test.Create("user").AddComponent<Pointer>();
  Pointer& peer = test.Create("peer").AddComponent<Pointer>();
  peer.speed = 3;
  user.peer = peer;
  Pointer& bystander = test.Create("bystander").AddComponent<Pointer>();
  bystander.peer = user;
  test.Step();
  EXPECT_EQ(user.lastSeenSpeed, 3);

  // The peer lasts until this frame ends, so the user still reads it in the next step and fails
  // only in the one after: one error. The peer has no peer itself and logs errors under its own
  // name, hence the count by context.
  test.world().Destroy(peer.sceneObject());
  test.Step();
  user.speed = 7;
  test.Step();
  int userErrors = 0;
  for (const LogLine& line : test.log().Lines()) {
    userErrors += line.level == LogLevel::Error && line.context == "user" ? 1 : 0;
  }
  EXPECT_EQ(userErrors, 1);
  EXPECT_TRUE(test.log().Contains("Pointer.OnFrame: reference to a destroyed or missing"));
  // The 7 was set just before the last step, so the bystander must have run in the frame where the
  // user failed.
  EXPECT_EQ(bystander.lastSeenSpeed, 7) << "later components still ran";
}

TEST(Instantiate, CopiesFieldsAndPointsInternalReferencesIntoTheCopy) {
  TestWorld test;
  TypesOf(test.world()).Register<Pointer>();
  SceneObject& outside = test.Create("outside");
  SceneObject& root = test.Create("enemy", Vector3(1, 2, 3));
  root.SetTag("Player");
  root.SetLayer(9);
  SceneObject& hand = test.Create("hand");
  hand.transform().SetParent(&root.transform(), false);
  hand.transform().SetLocalPosition(Vector3(0, 1, 0));
  Pointer& rootPointer = root.AddComponent<Pointer>();
  Pointer& handPointer = hand.AddComponent<Pointer>();
  // References run both down to the hand and up to the root, and one leads outside, so each case
  // of pointing into the copy or staying put is covered.
  rootPointer.target = hand;
  rootPointer.anchor = hand.transform();
  rootPointer.peer = handPointer;
  rootPointer.speed = 4.5f;
  handPointer.target = outside;
  handPointer.peer = rootPointer;

  SceneObject& copy = Instantiate(test.world(), root, Vector3(10, 0, 0), math::Euler(0, 90, 0));

  ASSERT_EQ(copy.transform().childCount(), 1);
  SceneObject& copiedHand = copy.transform().GetChild(0)->sceneObject();
  auto* copiedRoot = copy.GetComponent<Pointer>();
  auto* copiedHandPointer = copiedHand.GetComponent<Pointer>();
  ASSERT_NE(copiedRoot, nullptr);
  ASSERT_NE(copiedHandPointer, nullptr);
  EXPECT_EQ(copiedRoot->target.Get(), &copiedHand);
  EXPECT_EQ(copiedRoot->anchor.Get(), &copiedHand.transform());
  EXPECT_EQ(copiedRoot->peer.Get(), copiedHandPointer);
  EXPECT_EQ(copiedHandPointer->peer.Get(), copiedRoot);
  EXPECT_EQ(copiedHandPointer->target.Get(), &outside) << "references outside the tree stay";
  EXPECT_FLOAT_EQ(copiedRoot->speed, 4.5f);
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.layer(), 9);
  // The hand sits 1 above the root, and a turn about the vertical axis leaves that offset alone:
  // (10, 0, 0) plus (0, 1, 0).
  EXPECT_NEAR(glm::distance(copiedHand.transform().position(), Vector3(10, 1, 0)), 0, 1e-5f);
  EXPECT_NE(&copy, &root);
}

TEST(Instantiate, UnderAParent) {
  TestWorld test;
  SceneObject& parent = test.Create("parent", Vector3(5, 0, 0));
  SceneObject& original = test.Create("original");
  SceneObject& copy = Instantiate(test.world(), original, &parent.transform());
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  // The original stands at 0, and its copy takes that as a local position: 5 + 0 = 5. Keeping the
  // world position would give 0.
  EXPECT_NEAR(copy.transform().position().x, 5, 1e-6f);
}

}  // namespace
}  // namespace engine::testing
