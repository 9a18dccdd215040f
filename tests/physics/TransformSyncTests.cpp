#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/physics/FixedStep.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

// The physics world looks only at the transforms that told it of a move (or of a new layer) since
// the last step. Moves land in whichever frame the physics step falls in, so each case runs at two
// frame times.
class TransformSync : public ::testing::TestWithParam<float> {
 protected:
  void Seconds(float seconds) { scene.test().StepSeconds(seconds, GetParam()); }
  // The object of the collider a ray straight down at (x, z) hits first, or nullptr.
  const SceneObject* HitBelow(float x, float z) {
    RayHit hit;
    return scene.physics().Raycast(Vector3(x, 10, z), Vector3(0, -1, 0), hit) ? &hit.collider->sceneObject()
                                                                              : nullptr;
  }

  PhysicsScene scene;
};

TEST_P(TransformSync, CollidersFollowMovesOfAnyAncestorStaticOrInABody) {
  SceneObject& yard = scene.test().Create("yard");
  SceneObject& shed = scene.test().Create("shed");
  shed.transform().SetParent(&yard.transform(), false);
  SceneObject& wall = scene.StaticBox("wall", Vector3(0), Vector3(1));
  wall.transform().SetParent(&shed.transform(), false);

  SceneObject& cart = scene.DynamicBox("cart", Vector3(0, 0, 10));
  cart.GetComponent<Rigidbody>()->SetKinematic(true);
  SceneObject& arm = scene.test().Create("arm");
  arm.transform().SetParent(&cart.transform(), false);
  SceneObject& hand = scene.StaticBox("hand", Vector3(0), Vector3(0.5f));
  hand.transform().SetParent(&arm.transform(), false);
  hand.transform().SetLocalPosition(Vector3(2, 0, 0));
  Seconds(0.1f);
  ASSERT_EQ(HitBelow(0, 0), &wall);
  ASSERT_EQ(HitBelow(2, 10), &hand);

  yard.transform().SetPosition(Vector3(5, 0, 0));      // the grandparent of a static collider
  arm.transform().SetLocalPosition(Vector3(0, 0, 3));  // between a body and its collider
  Seconds(0.1f);
  EXPECT_EQ(HitBelow(5, 0), &wall);
  EXPECT_EQ(HitBelow(0, 0), nullptr);
  EXPECT_EQ(HitBelow(2, 13), &hand);
  EXPECT_EQ(HitBelow(2, 10), nullptr);
  RayHit hit;
  ASSERT_TRUE(scene.physics().Raycast(Vector3(2, 10, 13), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.rigidbody.Get(), cart.GetComponent<Rigidbody>()) << "still part of the cart";

  // The cart's move leaves the arm and the hand out of date; the arm's next move must still be heard.
  cart.transform().SetPosition(Vector3(0, 0, 20));
  Seconds(0.1f);
  EXPECT_EQ(HitBelow(2, 23), &hand);
  arm.transform().SetLocalPosition(Vector3(0, 0, -3));
  Seconds(0.1f);
  EXPECT_EQ(HitBelow(2, 17), &hand);
  EXPECT_EQ(HitBelow(2, 23), nullptr);
}

TEST_P(TransformSync, AColliderWhoseAncestorIsParentedUnderABodyJoinsItAndLeavesWithIt) {
  SceneObject& cart = scene.DynamicBox("cart", Vector3(0, 0, 0));
  cart.GetComponent<Rigidbody>()->SetKinematic(true);
  SceneObject& crate = scene.test().Create("crate", Vector3(4, 0, 0));
  SceneObject& lid = scene.StaticBox("lid", Vector3(4, 0, 0), Vector3(1));
  lid.transform().SetParent(&crate.transform());
  Seconds(0.1f);
  RayHit hit;
  ASSERT_TRUE(scene.physics().Raycast(Vector3(4, 10, 0), Vector3(0, -1, 0), hit));
  ASSERT_EQ(hit.rigidbody.Get(), nullptr);

  crate.transform().SetParent(&cart.transform());
  Seconds(0.1f);
  ASSERT_TRUE(scene.physics().Raycast(Vector3(4, 10, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.rigidbody.Get(), cart.GetComponent<Rigidbody>());

  crate.transform().SetParent(nullptr);
  cart.transform().SetPosition(Vector3(0, 0, 20));
  Seconds(0.1f);
  ASSERT_TRUE(scene.physics().Raycast(Vector3(4, 10, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.rigidbody.Get(), nullptr) << "left behind with its crate";
}

TEST_P(TransformSync, AKinematicBodyMovedByScriptIsWhereItsTransformIsAtEveryStep) {
  scene.Floor();
  SceneObject& lift = scene.DynamicBox("lift", Vector3(0, 0.5f, 0), Vector3(1));
  lift.GetComponent<Rigidbody>()->SetKinematic(true);
  int steps = 0;
  scene.test().Create("driver").AddComponent<FixedStep>().call = [&] {
    ++steps;
    lift.transform().SetPosition(Vector3(0.1f * static_cast<float>(steps), 0.5f, 0));
  };
  Seconds(0.5f);
  ASSERT_GT(steps, 10);
  const float x = lift.transform().position().x;
  EXPECT_FLOAT_EQ(x, 0.1f * static_cast<float>(steps));
  EXPECT_EQ(HitBelow(x + 0.4f, 0), &lift);
  EXPECT_EQ(HitBelow(x - 0.6f, 0)->name(), "floor") << "nothing left where it was";
}

// Counts the trigger contacts its object's collider begins.
class ContactCount final : public Component {
 public:
  int entered = 0;
  void OnTriggerEntered(Collider& /*other*/) override { ++entered; }
};

// As an animated ragdoll's bone is: a kinematic body whose only collider is a trigger, moved by
// its transform. Bullet need not simulate the body itself, but its collider must keep up.
TEST_P(TransformSync, ABodyWithOnlyATriggerFollowsItsTransformAndFallsOnceReleased) {
  scene.Floor();
  scene.DynamicBox("crate", Vector3(3, 0.5f, 0), Vector3(1));
  SceneObject& bone = scene.test().Create("bone", Vector3(0, 1.2f, 0));
  Rigidbody& body = bone.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  bone.AddComponent<BoxCollider>().SetTrigger(true);
  const ContactCount& contacts = bone.AddComponent<ContactCount>();
  constexpr float kStride = 0.05f;  // metres a physics step
  int steps = 0;
  scene.test().Create("animation").AddComponent<FixedStep>().call = [&] {
    if (!body.kinematic()) {
      return;
    }
    ++steps;
    bone.transform().SetPosition(Vector3(kStride * static_cast<float>(steps), 1.2f, 0));
  };
  Seconds(1);
  const float x = bone.transform().position().x;
  ASSERT_GE(x, 2.4f) << "it has reached into the crate";
  EXPECT_EQ(HitBelow(x + 0.45f, 0), &bone) << "its trigger answers rays where it is now";
  EXPECT_EQ(HitBelow(0, 0)->name(), "floor");
  EXPECT_EQ(contacts.entered, 1) << "it met the crate";

  body.SetKinematic(false);
  Seconds(0.5f);
  EXPECT_LT(bone.transform().position().y, 0.0f) << "released, gravity takes it (a trigger stops on nothing)";
}

TEST_P(TransformSync, ASleepingBodyWakesWhenTheFloorItRestsOnIsMoved) {
  SceneObject& floor = scene.Floor();
  SceneObject& box = scene.DynamicBox("box", Vector3(0, 0.5f, 0));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  Seconds(4);
  ASSERT_TRUE(body.IsSleeping());

  floor.transform().SetPosition(floor.transform().position() - Vector3(0, 2, 0));
  Seconds(2);
  EXPECT_NEAR(box.transform().position().y, -1.5f, 0.05f) << "fell onto the lowered floor";
}

// Both where a static collider was and where it is moved to wake what sleeps against it: moved into
// a sleeping box it pushes the box out, moved away from under one it lets the box fall.
TEST_P(TransformSync, ASleepingBodyWakesWhereAStaticColliderWasAndWhereItIsMovedTo) {
  struct Move {
    const char* what;
    bool floor;
    Vector3 from;
    Vector3 to;
  };
  for (const Move& move :
       {Move{"moved into the box", true, Vector3(10, 0.5f, 0), Vector3(0.8f, 0.5f, 0)},
        Move{"moved from under the box", false, Vector3(0, -0.5f, 0), Vector3(10, -0.5f, 0)}}) {
    PhysicsScene moving;
    if (move.floor) {
      moving.Floor();
    }
    SceneObject& box = moving.DynamicBox("box", Vector3(0, 0.5f, 0));
    SceneObject& wall = moving.StaticBox("wall", move.from, Vector3(1.5f, 1, 1.5f));
    moving.test().StepSeconds(4, GetParam());
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping()) << move.what;
    const Vector3 asleep = box.transform().position();

    wall.transform().SetPosition(move.to);
    moving.test().StepSeconds(1, GetParam());
    EXPECT_GT(glm::distance(box.transform().position(), asleep), 0.1f) << move.what;
  }
}

TEST_P(TransformSync, ASleepingBodyWakesWhenAColliderIsAddedToItByMovingIt) {
  scene.Floor();
  SceneObject& box = scene.DynamicBox("box", Vector3(0, 0.5f, 0));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  SceneObject& weight = scene.StaticBox("weight", Vector3(10, 0.5f, 0), Vector3(1));
  Seconds(4);
  ASSERT_TRUE(body.IsSleeping());

  // Hung off the box's side, the weight tips it over once it belongs to the box.
  weight.transform().SetParent(&box.transform());
  weight.transform().SetLocalPosition(Vector3(1.5f, 1.5f, 0));
  Seconds(2);
  EXPECT_GT(math::Angle(box.transform().rotation(), math::Identity()), 10.0f);
}

TEST_P(TransformSync, ALayerChangedByCodeIsWhatQueriesFilterByAfterTheNextStep) {
  SceneObject& wall = scene.StaticBox("wall", Vector3(0), Vector3(1));
  SceneObject& crate = scene.DynamicBox("crate", Vector3(0, 0, 5));
  crate.GetComponent<Rigidbody>()->SetGravityOn(false);
  Seconds(0.1f);
  const LayerMask layerNine = LayerMask::Of(9);
  RayHit hit;
  ASSERT_FALSE(scene.physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit, 20, layerNine));

  wall.SetLayer(9);
  crate.SetLayer(9);
  Seconds(0.1f);
  EXPECT_TRUE(scene.physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit, 20, layerNine));
  EXPECT_TRUE(scene.physics().Raycast(Vector3(0, 10, 5), Vector3(0, -1, 0), hit, 20, layerNine));
}

TEST_P(TransformSync, AStaticCollidersNewLayerDecidesWhatCollidesWithIt) {
  SceneObject& floor = scene.Floor();
  Seconds(0.1f);
  scene.physics().IgnoreLayerCollision(8, 9);
  floor.SetLayer(9);  // nothing moves the floor: only its layer tells
  SceneObject& ball = scene.DynamicSphere("ball", Vector3(0, 2, 0));
  ball.SetLayer(8);
  Seconds(1);
  EXPECT_LT(ball.transform().position().y, -1.0f) << "through the floor it no longer collides with";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, TransformSync, ::testing::Values(1.0f / 30, 1.0f / 60));

}  // namespace
}  // namespace engine::testing
