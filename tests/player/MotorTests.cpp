/*
 * Checks the rigidbody motor: how it sets up its capsule, body and ground checker from data
 * records, keeps them at those values, senses the ground, moves and jumps. The fixture supplies a
 * floor and builds motors on inactive objects, since the records have to be in place before the
 * motor loads. Tests then step the physics and compare the components with the record values. The
 * table test for movement builds its own world for each case instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharacterControllerHeler.h"
#include "player/VHCharacterController.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {
namespace {

using Varnhold::CharacterController::CapsuleColliderData;
using Varnhold::CharacterController::GroundCheckerData;
using Varnhold::CharacterController::RigidBodyData;
using Varnhold::CharacterController::VHCharacterController;

// A floor on the "Ground" layer with its top at y = 0, and motors made inactive so that a test
// can give them their records before they load.
class Motor : public ::testing::Test {
 protected:
  Motor() {
    engine::SceneObject& floor = game.test.Create("Floor", {0, -0.5f, 0});
    floor.transform().SetLocalScale({40, 1, 40});
    floor.SetLayer(GroundLayer());
    floor.AddComponent<engine::BoxCollider>();
  }

  // Dereferences the lookup directly, so the project used by the test world must define a layer
  // named "Ground".
  [[nodiscard]] int GroundLayer() { return *ProjectOf(game.world()).layers().Find("Ground"); }

  // A motor at `position` with a capsule of radius 0.5 and height 2 standing on its origin, and
  // a ground-check point at its feet. `ground` false leaves the ground layers empty.
  VHCharacterController& AddMotor(const engine::Vector3& position, bool ground = true) {
    engine::SceneObject& object = game.test.Create("Body", position);
    object.SetActive(false);
    engine::SceneObject& feet = game.test.Create("Feet");
    // Parented before the local position is set, so that the 0.1 is measured from the body's
    // origin and the point moves along with the body.
    feet.transform().SetParent(&object.transform(), false);
    feet.transform().SetLocalPosition({0, 0.1f, 0});
    auto& motor = object.AddComponent<VHCharacterController>();
    GroundCheckerData checker;
    checker.GroundChecker = feet.transform();
    checker.Radius = 0.15f;
    if (ground) {
      checker.Layer = engine::LayerMask::Of(GroundLayer());
    }
    motor.SetData(CapsuleColliderData{}, RigidBodyData{}, checker);
    // Activating the object makes the motor load, which is when it finds or adds its components
    // from the records just set.
    object.SetActive(true);
    return motor;
  }

  PlayerTestWorld game;
};

TEST_F(Motor, AddsACapsuleAndABodyWithTheRecordValuesWhenTheObjectHasNone) {
  VHCharacterController& motor = AddMotor({0, 0, 0});
  const auto colliders = motor.sceneObject().GetComponents<engine::CapsuleCollider>();
  const auto bodies = motor.sceneObject().GetComponents<engine::Rigidbody>();
  ASSERT_EQ(colliders.size(), 1u);
  ASSERT_EQ(bodies.size(), 1u);
  // These are the defaults of the records, which AddMotor passes unchanged. The centre at y = 1 is
  // half the height of 2, which puts the capsule's bottom on the object's origin.
  EXPECT_FLOAT_EQ(colliders[0]->radius(), 0.5f);
  EXPECT_FLOAT_EQ(colliders[0]->height(), 2.0f);
  EXPECT_EQ(colliders[0]->center(), engine::Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(bodies[0]->mass(), 1.0f);
  EXPECT_FLOAT_EQ(bodies[0]->drag(), 0.0f);
  EXPECT_FLOAT_EQ(bodies[0]->angularDrag(), 0.05f);
  EXPECT_TRUE(bodies[0]->freezeRotation());
  EXPECT_EQ(bodies[0]->continuousCollision(), engine::ContinuousCollision::Continuous);
  // The motor must hand out the very components found on the object, not others of its own.
  EXPECT_EQ(motor.Collider().Get(), colliders[0]);
  EXPECT_EQ(motor.Rigidbody().Get(), bodies[0]);
}

TEST_F(Motor, UsesTheObjectsOwnCapsuleAndLeavesItAloneWhenTheColliderIsNotManaged) {
  engine::SceneObject& object = game.test.Create("Body");
  object.SetActive(false);
  auto& own = object.AddComponent<engine::CapsuleCollider>();
  own.SetRadius(0.2f);
  auto& motor = object.AddComponent<VHCharacterController>();
  CapsuleColliderData unmanaged;
  unmanaged.EnableCollider = false;
  motor.SetData(unmanaged);
  object.SetActive(true);
  game.Step(3);
  EXPECT_EQ(object.GetComponents<engine::CapsuleCollider>().size(), 1u);
  // Still the object's own radius and not the record's 0.5, even after several physics steps in
  // which a managed capsule would be put back.
  EXPECT_FLOAT_EQ(own.radius(), 0.2f);
  // Only the collider is left unmanaged; the body is added as usual.
  EXPECT_EQ(object.GetComponents<engine::Rigidbody>().size(), 1u);
}

TEST_F(Motor, PutsDriftedValuesBack) {
  VHCharacterController& motor = AddMotor({0, 0, 0});
  auto* collider = motor.sceneObject().GetComponent<engine::CapsuleCollider>();
  auto* body = motor.sceneObject().GetComponent<engine::Rigidbody>();
  collider->SetRadius(0.9f);
  collider->SetCenter({0, 3, 0});
  game.Step();  // the collider every physics step
  EXPECT_FLOAT_EQ(collider->radius(), 0.5f);
  EXPECT_EQ(collider->center(), engine::Vector3(0, 1, 0));

  body->SetMass(40);
  body->SetDrag(2);
  (void)motor.Rigidbody();  // the body whenever it is asked for
  // No step was run, so the call itself has restored the values.
  EXPECT_FLOAT_EQ(body->mass(), 1.0f);
  EXPECT_FLOAT_EQ(body->drag(), 0.0f);
}

TEST_F(Motor, CompareColliderToleratesOnlyATinyCentreOffset) {
  VHCharacterController& motor = AddMotor({0, 0, 0});
  auto& collider = *motor.sceneObject().GetComponent<engine::CapsuleCollider>();
  using Varnhold::CharacterController::CharacterControllerHeler;
  const CapsuleColliderData data;
  // An offset of 0.000005 still counts as equal while 0.001 below does not, so the tolerance has
  // to lie between the two.
  collider.SetCenter({0, 1 + 5e-6f, 0});
  EXPECT_TRUE(CharacterControllerHeler::CompareCollider(collider, data));
  collider.SetCenter({0, 1.001f, 0});
  EXPECT_FALSE(CharacterControllerHeler::CompareCollider(collider, data));
}

TEST_F(Motor, GroundedOnTheFloorAndMeasuresTheDropWhileAirborne) {
  VHCharacterController& motor = AddMotor({0, 3, 0});
  game.Step();
  EXPECT_FALSE(motor.IsGrounded());
  // The ray starts at the ground-check point, 0.1 above the origin: 3 + 0.1 = 3.1. The slack
  // covers the fall during the first frame.
  EXPECT_NEAR(motor.GroundDistance(), 3.1f, 0.05f);
  game.test.StepSeconds(2);
  EXPECT_TRUE(motor.IsGrounded());
  // While grounded the distance keeps the last airborne measurement, a little above the floor.
  EXPECT_GT(motor.GroundDistance(), 0.0f);
  EXPECT_LT(motor.GroundDistance(), 0.5f);
}

TEST_F(Motor, WithoutGroundLayersItIsNeverGroundedAndTheDistanceIsTheRayLength) {
  // The floor is there and carries the body, but an empty layer mask matches nothing, so the ray
  // finds no hit and reports its full length.
  VHCharacterController& motor = AddMotor({0, 0, 0}, false);
  game.test.StepSeconds(1);
  EXPECT_FALSE(motor.IsGrounded());
  EXPECT_FLOAT_EQ(motor.GroundDistance(), VHCharacterController::kGroundRayLength);
}

TEST_F(Motor, MakesOneGroundCheckerAtItsFeetWhenNoneIsConfigured) {
  engine::SceneObject& object = game.test.Create("Body", {2, 0, 0});
  auto& motor = object.AddComponent<VHCharacterController>();
  // Several frames are run so that a checker made anew each frame would be counted more than once
  // below.
  game.Step(5);
  int checkers = 0;
  for (const engine::Transform* child : object.transform().children()) {
    checkers += child->sceneObject().name() == "GroundChecker" ? 1 : 0;
  }
  EXPECT_EQ(checkers, 1);
  ASSERT_TRUE(motor.GroundChecker().GroundChecker);
  EXPECT_EQ(motor.GroundChecker().GroundChecker->parent(), &object.transform());
}

TEST(MotorMove, MovesOnlyForMoveVectorsLongerThanATenth) {
  struct Case {
    float speed;
    bool moves;
  };
  // The limit is exclusive: exactly 0.1 stays put and 0.11 moves. A fresh world for each case
  // keeps an earlier speed out of the next.
  for (const Case c : {Case{0.1f, false}, Case{0.09f, false}, Case{0.11f, true}, Case{3.0f, true}}) {
    PlayerTestWorld world;
    engine::SceneObject& floor = world.test.Create("Floor", {0, -0.5f, 0});
    floor.transform().SetLocalScale({40, 1, 40});
    floor.AddComponent<engine::BoxCollider>();
    engine::SceneObject& object = world.test.Create("Body", {0, 0.05f, 0});
    auto& motor = object.AddComponent<VHCharacterController>();
    world.test.StepSeconds(0.5f);
    // Taken after half a second of settling, so that landing on the floor is not counted as
    // movement.
    const float startX = object.transform().position().x;
    motor.Move({c.speed, 0, 0});
    world.test.StepSeconds(1);
    const float movedX = object.transform().position().x - startX;
    if (c.moves) {
      // One call to Move keeps acting over the whole second, so the distance equals the speed: 3
      // units for a speed of 3, within 5 percent.
      EXPECT_NEAR(movedX, c.speed, c.speed * 0.05f) << c.speed;
    } else {
      EXPECT_NEAR(movedX, 0, 1e-4f) << c.speed;
    }
  }
}

TEST_F(Motor, JumpReplacesTheVerticalSpeedAndKeepsTheHorizontal) {
  VHCharacterController& motor = AddMotor({0, 10, 0});
  auto& body = *motor.sceneObject().GetComponent<engine::Rigidbody>();
  // Falling at 12, so adding the jump would give -12 + 6 = -6, while replacing gives 6. No step is
  // run before the check, so gravity does not change the numbers.
  body.SetVelocity({1.5f, -12, -2});
  motor.Jump(6);
  const engine::Vector3 velocity = body.velocity();
  EXPECT_FLOAT_EQ(velocity.x, 1.5f);
  EXPECT_FLOAT_EQ(velocity.y, 6);
  EXPECT_FLOAT_EQ(velocity.z, -2);
}

}  // namespace
}  // namespace player_test
