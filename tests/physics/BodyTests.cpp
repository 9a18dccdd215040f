/*
 * Steps small physics scenes and compares where bodies end up, how fast they move and whether they
 * sleep with values worked out by hand. Tests put objects into a PhysicsScene, change them through
 * their Rigidbody and colliders, step, and then read transforms, velocities, ray hits or the log.
 * The expected numbers rest on steps of 0.02 s, 50 to the second. Several tests run one step
 * before pushing or querying, so that the bodies are in the simulation by then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "tests/physics/FixedStep.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

TEST(Rigidbody, ABoxDroppedOnTheFloorComesToRestOnIt) {
  PhysicsScene scene;
  scene.Floor();
  SceneObject& box = scene.DynamicBox("box", Vector3(0, 3, 0));
  // Three seconds. The fall of 2.5 m takes about 0.7 s, which leaves the rest for settling; a unit
  // box at rest has its centre at y = 0.5.
  scene.Steps(150);
  const Rigidbody& body = *box.GetComponent<Rigidbody>();
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
  EXPECT_LT(math::Angle(box.transform().rotation(), math::Identity()), 1.0f);
}

TEST(Rigidbody, SettingWhatABodyAndItsColliderAlreadyHaveLeavesItAsleepAndAChangeWakesIt) {
  // One frame time is longer than a physics step of 0.02 s and the other shorter, so a frame holds
  // one or two steps in the first case and none or one in the second.
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    PhysicsScene scene;
    scene.Floor();
    SceneObject& box = scene.DynamicBox("box", Vector3(0, 0.5f, 0));
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    BoxCollider& collider = *box.GetComponent<BoxCollider>();
    scene.test().StepSeconds(0.2f, frameTime);
    body.Sleep();
    // Captured by reference, so assigning 2 further down changes what the running callback sets
    // without replacing the callback.
    float mass = body.mass();
    box.AddComponent<FixedStep>().call = [&] {
      body.SetMass(mass);
      body.SetDrag(body.drag());
      body.SetGravityOn(body.gravityOn());
      body.SetConstraints(body.constraints());
      body.SetContinuousCollision(body.continuousCollision());
      collider.SetSize(collider.size());
      collider.SetCenter(collider.center());
    };
    scene.test().StepSeconds(0.5f, frameTime);
    EXPECT_TRUE(body.IsSleeping()) << "frame time " << frameTime;
    mass = 2;
    scene.test().StepSeconds(0.1f, frameTime);
    EXPECT_FALSE(body.IsSleeping()) << "frame time " << frameTime << ": a new mass wakes the body";
  }
}

// Seconds from the start of `frames` until the body sleeps, at most `limit`.
float SecondsUntilAsleep(PhysicsScene& scene, const Rigidbody& body, float frameTime, float limit) {
  // Counts whole frames, so the result can be up to a frame later than the moment the body fell
  // asleep. It is 0 for a body already asleep, and reaches the limit for one that stays awake.
  float elapsed = 0;
  while (!body.IsSleeping() && elapsed < limit) {
    scene.test().Step(1, frameTime);
    elapsed += frameTime;
  }
  return elapsed;
}

TEST(Rigidbody, ABodyAtRestSleepsAfterItsOwnSleepDelayAndWaitsItAgainWhenWoken) {
  struct Case {
    float sleepDelay;
    float expected;  // seconds at rest before it sleeps
  };
  const Case cases[] = {
      {Rigidbody::kDefaultSleepDelay, 2},  // Bullet's own wait
      {0.25f, 0.25f},
      {3.5f, 3.5f},
      {0, 0},
      {-1, 2},  // impossible: Bullet's wait
  };
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    for (const Case& c : cases) {
      PhysicsScene scene;
      scene.Floor();
      // Placed at half its height, the box touches the floor from the start and no falling time is
      // mixed into the wait.
      SceneObject& box = scene.DynamicBox("box", Vector3(0, 0.5f, 0));
      Rigidbody& body = *box.GetComponent<Rigidbody>();
      body.SetSleepDelay(c.sleepDelay);
      // Sleep waits for the end of a physics step after the wait, and Bullet's island a step more.
      const float slack = 3 * scene.world().clock().physicsStepTime() + frameTime;
      // The limit of 6 s lies above the longest expected wait of 3.5 s plus slack, so a body that
      // stays awake fails the upper check instead of looping forever.
      const float asleep = SecondsUntilAsleep(scene, body, frameTime, 6);
      EXPECT_GE(asleep, c.expected) << "delay " << c.sleepDelay << ", frame time " << frameTime;
      EXPECT_LE(asleep, c.expected + slack) << "delay " << c.sleepDelay << ", frame time " << frameTime;
      // Waking has to restart the wait from zero; time kept from the first rest would make the
      // second measurement too short.
      body.WakeUp();
      const float again = SecondsUntilAsleep(scene, body, frameTime, 6);
      EXPECT_GE(again, c.expected) << "woken, delay " << c.sleepDelay << ", frame time " << frameTime;
      EXPECT_LE(again, c.expected + slack) << "woken, delay " << c.sleepDelay << ", frame time " << frameTime;
    }
  }
}

TEST(Rigidbody, AnImpossibleSleepDelayIsReportedWithTheObject) {
  PhysicsScene scene;
  SceneObject& box = scene.DynamicBox("drowsy", Vector3(0));
  // No step follows, so the report must come from the setter itself.
  box.GetComponent<Rigidbody>()->SetSleepDelay(-1);
  EXPECT_TRUE(
      scene.test().log().Contains("Rigidbody on drowsy: sleepDelay -1 is not a number >= 0 (using 2)"));
}

TEST(Rigidbody, WithoutGravityItFloatsAndDragSlowsItExponentially) {
  PhysicsScene scene;
  SceneObject& box = scene.DynamicBox("box", Vector3(0, 3, 0));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  body.SetGravityOn(false);
  body.SetDrag(1);
  body.SetVelocity(Vector3(2, 0, 0));
  scene.Steps(50);  // one second
  EXPECT_NEAR(box.transform().position().y, 3.0f, 1e-4f);
  // With a drag of 1 the speed falls by a factor of e in one second, from 2 to about 0.736. The
  // tolerance covers the difference between stepwise damping and the exact curve.
  EXPECT_NEAR(body.velocity().x, 2.0f * std::exp(-1.0f), 0.02f);
}

TEST(Rigidbody, ForceKindsChangeVelocityByForceTimesStepOverMassAndSoOn) {
  struct Case {
    ForceKind mode;
    float mass;
    float value;
    float expectedSpeed;
  };
  const float dt = 0.02f;
  const Case cases[] = {
      {ForceKind::Force, 2, 10, 10 / 2.0f * dt},  // over the step
      {ForceKind::Acceleration, 2, 10, 10 * dt},  // mass does not matter
      {ForceKind::Impulse, 2, 10, 10 / 2.0f},     // at once
      {ForceKind::SpeedChange, 2, 5, 5},          // at once, whatever the mass
  };
  // A new scene for each kind, so the speed measured comes from a single AddForce: 0.1 for Force,
  // 0.2 for Acceleration and 5 for the other two.
  for (const Case& c : cases) {
    PhysicsScene scene;
    SceneObject& box = scene.DynamicBox("box", Vector3(0), Vector3(1), c.mass);
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetGravityOn(false);
    scene.Steps(1);  // enters the simulation
    body.AddForce(Vector3(0, c.value, 0), c.mode);
    scene.Steps(1);
    EXPECT_NEAR(body.velocity().y, c.expectedSpeed, 1e-3f) << "mode " << static_cast<int>(c.mode);
  }
}

TEST(Rigidbody, AJumpSetsTheUpwardSpeedAndTheBodyRisesAsBallisticsSay) {
  PhysicsScene scene;
  scene.Floor();
  SceneObject& box = scene.DynamicBox("box", Vector3(0, 0.5f, 0));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  scene.Steps(10);
  // The sideways parts are kept so that the jump changes nothing but the upward speed.
  const Vector3 v = body.velocity();
  body.SetVelocity(Vector3(v.x, 5, v.z));
  float highest = 0;
  // The flight lasts 2 x 5 / 9.81, about 1.02 s or 51 steps, so 60 steps cover the landing as
  // well.
  for (int step = 0; step < 60; ++step) {
    scene.Steps(1);
    highest = std::max(highest, box.transform().position().y);
  }
  // Start height plus v²/2g, about 1.77. Stepwise integration can miss the exact peak by about
  // half a step's travel, 5 x 0.02 / 2 = 0.05, which the tolerance of 0.06 allows for.
  const float expected = 0.5f + 25.0f / (2 * 9.81f);
  EXPECT_NEAR(highest, expected, 0.06f);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "lands again";
}

TEST(Rigidbody, TorqueTurnsTheBodyByItsInertiaAndFrozenRotationIgnoresIt) {
  PhysicsScene scene;
  SceneObject& free = scene.DynamicBox("free", Vector3(-5, 0, 0));
  SceneObject& frozen = scene.DynamicBox("frozen", Vector3(5, 0, 0));
  for (SceneObject* object : {&free, &frozen}) {
    object->GetComponent<Rigidbody>()->SetGravityOn(false);
  }
  frozen.GetComponent<Rigidbody>()->SetFreezeRotation(true);
  scene.Steps(1);
  for (SceneObject* object : {&free, &frozen}) {
    object->GetComponent<Rigidbody>()->AddTorque(Vector3(0, 1, 0), ForceKind::Impulse);
  }
  scene.Steps(1);
  // A unit cube of 1 kg has I = 1/6 kg·m² about each axis.
  EXPECT_NEAR(free.GetComponent<Rigidbody>()->angularVelocity().y, 6.0f, 0.06f);
  EXPECT_EQ(frozen.GetComponent<Rigidbody>()->angularVelocity(), Vector3(0));
  scene.Steps(25);
  // Half a second at about 6 radians per second is some 3 radians, or over 170 degrees. The bound
  // is in degrees and leaves plenty of room.
  EXPECT_GT(math::Angle(free.transform().rotation(), math::Identity()), 90.0f);
  EXPECT_EQ(frozen.transform().rotation(), math::Identity());
}

TEST(Rigidbody, AKinematicMoveArrivesWithinTheStepAndPushesWhatIsInTheWay) {
  PhysicsScene scene;
  SceneObject& pusher = scene.DynamicBox("pusher", Vector3(0, 0, 0), Vector3(1, 1, 1));
  Rigidbody& body = *pusher.GetComponent<Rigidbody>();
  body.SetKinematic(true);
  SceneObject& ball = scene.DynamicSphere("ball", Vector3(1.6f, 0, 0), 0.5f);
  ball.GetComponent<Rigidbody>()->SetGravityOn(false);
  int step = 0;
  // Counting inside the callback ties the target to the number of physics steps, so after n steps
  // the pusher should stand at exactly 0.05 n.
  pusher.AddComponent<FixedStep>().call = [&] { body.MovePosition(Vector3(0.05f * float(++step), 0, 0)); };
  scene.Steps(1);
  EXPECT_FLOAT_EQ(pusher.transform().position().x, 0.05f);
  scene.Steps(20);
  EXPECT_FLOAT_EQ(pusher.transform().position().x, 0.05f * 21);
  // After 21 steps the pusher is at x = 1.05 and its face at 1.55, so a ball of radius 0.5 must
  // have been pushed to about 2.05 or further.
  EXPECT_GT(ball.transform().position().x, 1.6f + 0.3f);
  EXPECT_GT(ball.GetComponent<Rigidbody>()->velocity().x, 1.0f);
}

TEST(Rigidbody, AMovePositionOfASimulatedBodyStopsAtAWallAndSlidesAlongIt) {
  PhysicsScene scene;
  scene.StaticBox("wall", Vector3(2, 0, 0), Vector3(1, 4, 10));
  SceneObject& box = scene.DynamicBox("box", Vector3(0), Vector3(1));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  body.SetGravityOn(false);
  // Without this, contact with the wall could turn the box, and its centre would no longer stop
  // half a box width from the face.
  body.SetFreezeRotation(true);
  // Each target starts from where the body really is, so the x part blocked by the wall does not
  // add up from step to step.
  box.AddComponent<FixedStep>().call = [&] { body.MovePosition(body.position() + Vector3(0.1f, 0, 0.05f)); };
  scene.Steps(30);
  const Vector3 position = box.transform().position();
  EXPECT_LE(position.x, 1.0f + 1e-3f) << "the wall's face is at x = 1.5";
  EXPECT_GT(position.x, 0.95f);
  EXPECT_NEAR(position.z, 30 * 0.05f, 0.06f) << "keeps sliding along the wall";
}

TEST(Rigidbody, CollidersOnChildObjectsFormOneBodyWithTheirCentreOfMass) {
  PhysicsScene scene;
  scene.Floor();
  SceneObject& crate = scene.test().Create("crate", Vector3(0, 4, 0));
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  SceneObject& part = scene.test().Create("part");
  part.transform().SetParent(&crate.transform(), false);
  part.transform().SetLocalPosition(Vector3(1, 0, 0));
  BoxCollider& collider = part.AddComponent<BoxCollider>();
  scene.Steps(1);
  EXPECT_EQ(collider.body(), &body);
  EXPECT_FALSE(collider.isStatic());
  // The only collider sits 1 m beside the body's object, so the centre of mass lies there and not
  // at the object's origin.
  EXPECT_NEAR(body.worldCenterOfMass().x, 1.0f, 1e-4f);

  scene.Steps(150);
  EXPECT_NEAR(part.transform().position().y, 0.5f, 0.02f) << "the child's box rests on the floor";
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "and carries the body's object along";
  EXPECT_NEAR(part.transform().position().x, 1.0f, 0.02f) << "no spin about the object's origin";

  RayHit hit;
  ASSERT_TRUE(scene.physics().Raycast(Vector3(1, 5, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider.Get(), &collider);
  EXPECT_EQ(hit.rigidbody.Get(), &body);
  // The hit tells the two objects apart: its collider is the child's, while its scene object is
  // the one that carries the body.
  EXPECT_EQ(hit.sceneObject(), &crate);
}

TEST(Rigidbody, AColliderParentedUnderABodyJoinsItAndLeavesItWhenTakenAway) {
  PhysicsScene scene;
  SceneObject& player = scene.DynamicBox("player", Vector3(0), Vector3(1));
  Rigidbody& body = *player.GetComponent<Rigidbody>();
  // Kinematic, because there is no floor and the player would otherwise fall away from the rays.
  body.SetKinematic(true);
  SceneObject& weapon = scene.StaticBox("weapon", Vector3(5, 0, 0), Vector3(0.2f, 0.2f, 1));
  scene.Steps(1);
  weapon.transform().SetParent(&player.transform());
  weapon.transform().SetLocalPosition(Vector3(0.8f, 0, 0));
  scene.Steps(1);
  RayHit hit;
  ASSERT_TRUE(scene.physics().Raycast(Vector3(0.8f, 3, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "weapon");
  EXPECT_EQ(hit.rigidbody.Get(), &body) << "picked up: part of the body";

  weapon.transform().SetParent(nullptr);
  weapon.transform().SetPosition(Vector3(-5, 0, 0));
  // Moves the player away so that the last ray can look where the weapon would be if it were still
  // attached. The player's own box ends at x = 0.5 and cannot catch a ray at x = 0.8.
  player.transform().SetPosition(Vector3(0, 0, 5));
  scene.Steps(1);
  ASSERT_TRUE(scene.physics().Raycast(Vector3(-5, 3, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.rigidbody.Get(), nullptr) << "dropped: static again";
  EXPECT_FALSE(scene.physics().Raycast(Vector3(0.8f, 3, 5), Vector3(0, -1, 0), hit)) << "and not on the body";
}

TEST(Rigidbody, KinematicBodiesStayUntilReleasedAndThenFall) {
  PhysicsScene scene;
  SceneObject& box = scene.DynamicBox("box", Vector3(0, 5, 0));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  body.SetKinematic(true);
  scene.Steps(25);
  EXPECT_FLOAT_EQ(box.transform().position().y, 5.0f);
  body.SetKinematic(false);
  scene.Steps(25);
  // Half a second of free fall is about 1.23 m, so the box must be below roughly 3.87, with 0.1 m
  // allowed for stepping.
  EXPECT_LT(box.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f + 0.1f);
}

TEST(Rigidbody, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  PhysicsScene scene;
  SceneObject& box = scene.DynamicBox("box", Vector3(0));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  body.SetGravityOn(false);
  body.SetVelocity(Vector3(1, 0, 0));
  scene.Steps(5);
  box.transform().SetPosition(Vector3(10, 2, 0));
  scene.Steps(1);
  // The new place plus one step of the kept velocity: 10 + 1 x 0.02.
  EXPECT_NEAR(box.transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(box.transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

TEST(Rigidbody, FrozenPositionAxesDoNotMove) {
  PhysicsScene scene;
  SceneObject& box = scene.DynamicBox("box", Vector3(0, 5, 0));
  Rigidbody& body = *box.GetComponent<Rigidbody>();
  body.SetConstraints(BodyLocks::PositionY | BodyLocks::PositionX);
  body.SetVelocity(Vector3(3, 0, 2));
  scene.Steps(20);
  const Vector3 position = box.transform().position();
  // The x speed of 3 and gravity on y are both held back by the locks; z stays free and covers 2 x
  // 0.4 s = 0.8 m.
  EXPECT_FLOAT_EQ(position.x, 0.0f);
  EXPECT_FLOAT_EQ(position.y, 5.0f);
  EXPECT_NEAR(position.z, 2 * 0.4f, 1e-3f);
}

TEST(Rigidbody, ContinuousCollisionStopsAFastBallThatDiscreteStepsLetThrough) {
  for (const ContinuousCollision mode : {ContinuousCollision::Discrete, ContinuousCollision::Continuous}) {
    PhysicsScene scene;
    scene.StaticBox("wall", Vector3(5, 0, 0), Vector3(0.1f, 10, 10));
    SceneObject& ball = scene.DynamicSphere("ball", Vector3(0), 0.1f);
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetGravityOn(false);
    body.SetContinuousCollision(mode);
    body.SetVelocity(Vector3(300, 0, 0));  // 6 m per step
    scene.Steps(3);
    const bool stopped = ball.transform().position().x < 5;
    // Checks both ways. In discrete steps the ball goes from x = 0 to 6 and does not touch the
    // wall at 5 in any of its positions, so it must get through; only the continuous mode may stop
    // it.
    EXPECT_EQ(stopped, mode == ContinuousCollision::Continuous) << "mode " << static_cast<int>(mode);
  }
}

TEST(Rigidbody, BodiesAndCollidersComeAndGoAtRunTime) {
  PhysicsScene scene;
  SceneObject& floor = scene.Floor();
  SceneObject& box = scene.test().Create("box", Vector3(0, 2, 0));
  Rigidbody& body = box.AddComponent<Rigidbody>();
  scene.Steps(10);
  EXPECT_LT(box.transform().position().y, 2.0f) << "a body without colliders falls";
  box.AddComponent<BoxCollider>();
  scene.Steps(100);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "with one it lands";

  // Destroys the component and leaves the floor object, so what the box loses is the collision
  // alone.
  scene.world().Destroy(*floor.GetComponent<BoxCollider>());
  scene.Steps(30);
  EXPECT_LT(box.transform().position().y, 0.0f) << "without the floor's collider it falls through";

  scene.world().Destroy(body);
  // One step lets the removal take effect before the height is read; from there on the box must
  // not move.
  scene.Steps(1);
  const float y = box.transform().position().y;
  scene.Steps(10);
  EXPECT_FLOAT_EQ(box.transform().position().y, y) << "without its body the collider is static";
}

TEST(Rigidbody, ACopyOfABodySimulatesOnItsOwnWithTheOriginalsSettings) {
  PhysicsScene scene;
  scene.Floor();
  SceneObject& original = scene.DynamicBox("crate", Vector3(0, 0.5f, 0), Vector3(1), 4);
  original.GetComponent<Rigidbody>()->SetDrag(0.5f);
  // The copy starts 3 m aside and in the air, so its fall can be told from the original, which
  // should stay at x = 0.
  SceneObject& copy = Instantiate(scene.world(), original, Vector3(3, 5, 0), math::Identity());
  const Rigidbody& body = *copy.GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body.mass(), 4);
  EXPECT_FLOAT_EQ(body.drag(), 0.5f);
  scene.Steps(150);
  EXPECT_NEAR(copy.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(copy.transform().position().x, 3.0f, 0.02f);
  EXPECT_NEAR(original.transform().position().x, 0.0f, 0.02f);
}

TEST(Rigidbody, AnImpossibleMassIsReportedWithTheObjectAndClamped) {
  PhysicsScene scene;
  SceneObject& box = scene.DynamicBox("heavy", Vector3(0));
  box.GetComponent<Rigidbody>()->SetMass(-3);
  EXPECT_TRUE(scene.test().log().Contains("Rigidbody on heavy: mass -3 is not a number > 0 (using 1e-07)"));
  scene.Steps(5);
  // Bullet treats a mass of 0 as static, so the tiny positive replacement is what keeps the body
  // moving. Gravity accelerates it like any other mass.
  EXPECT_LT(box.transform().position().y, 0.0f) << "still simulated";
}

}  // namespace
}  // namespace engine::testing
