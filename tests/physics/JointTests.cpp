/*
 * These tests push jointed bodies against their limits for many steps and check the angle at which
 * they settle and that the anchor has not drifted. FixedStep reapplies a torque in every physics
 * step where a steady push is needed, and gravity does the pushing for the hanging limb. The last
 * test covers a joint that is added before its object has a body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoneJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/physics/FixedStep.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

// Degrees the rotation turns about `axis` (unit), -180..180.
float TwistAbout(const Quaternion& rotation, const Vector3& axis) {
  // For a unit quaternion this is the sine of half the turn about the axis, and w is the cosine,
  // so atan2 gives half the angle. A quarter turn about y has y = w = 0.707, which gives 45
  // degrees and doubles to 90.
  const float along = glm::dot(Vector3(rotation.x, rotation.y, rotation.z), axis);
  return glm::degrees(2.0f * std::atan2(along, rotation.w));
}

TEST(HingeJoint, ADoorTurnsAboutItsHingeWithinItsLimits) {
  struct Case {
    float torque;
    float expectedAngle;
  };
  for (const Case c : {Case{20, 45}, Case{-20, -30}}) {
    // A new scene for each case starts the door at angle 0 again, so the sign of the torque alone
    // decides which limit it reaches.
    PhysicsScene scene;
    SceneObject& door = scene.DynamicBox("door", Vector3(0.5f, 1, 0), Vector3(1, 2, 0.1f), 10);
    HingeJoint& hinge = door.AddComponent<HingeJoint>();
    // The anchor is in the door's own space: half a metre left of a centre at (0.5, 1, 0) puts the
    // hinge at (0, 1, 0), on the door's edge.
    hinge.SetAnchor(Vector3(-0.5f, 0, 0));
    hinge.SetAxis(Vector3(0, 1, 0));
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30, 45});
    Rigidbody& body = *door.GetComponent<Rigidbody>();
    // The callback holds references to body and c, so both must outlive the steps below, as they
    // do within this loop pass.
    door.AddComponent<FixedStep>().call = [&] { body.AddTorque(Vector3(0, c.torque, 0)); };
    scene.Steps(150);
    EXPECT_NEAR(hinge.angle(), c.expectedAngle, 2.0f) << "torque " << c.torque;
    EXPECT_NEAR(TwistAbout(door.transform().rotation(), Vector3(0, 1, 0)), c.expectedAngle, 2.0f);
    EXPECT_LT(glm::distance(hinge.WorldAnchor(), Vector3(0, 1, 0)), 0.01f) << "the hinge line stays put";
  }
}

TEST(BoneJoint, ALimbHangsFromItsParentWithinTheSwingCone) {
  PhysicsScene scene;
  SceneObject& upper = scene.DynamicBox("upper", Vector3(0), Vector3(0.3f));
  // A kinematic parent does not fall, so the limb has a fixed point to swing from.
  upper.GetComponent<Rigidbody>()->SetKinematic(true);
  SceneObject& lower = scene.DynamicBox("lower", Vector3(0.65f, 0, 0), Vector3(1, 0.2f, 0.2f));
  BoneJoint& joint = lower.AddComponent<BoneJoint>();
  joint.SetConnectedBody(upper.GetComponent<Rigidbody>());
  // The limb is 1 long and centred on x = 0.65, so this end is at x = 0.15, exactly on the right
  // face of the 0.3 wide parent.
  joint.SetAnchor(Vector3(-0.5f, 0, 0));
  joint.SetSwingLimits(30, 30);
  scene.Steps(150);
  const Vector3 limb = lower.transform().right();
  // The limb's long axis starts level, so its downward y is the sine of the angle below
  // horizontal: y = -0.5 means 30 degrees.
  const float below = glm::degrees(std::asin(-limb.y));
  EXPECT_NEAR(below, 30.0f, 4.0f) << "gravity swings it down as far as the cone allows";
  EXPECT_LT(glm::distance(joint.WorldAnchor(), Vector3(0.15f, 0, 0)), 0.02f) << "still attached";
}

TEST(BoneJoint, TwistStaysBetweenTheLowAndHighLimits) {
  struct Case {
    float torque;
    float expectedTwist;
  };
  for (const Case c : {Case{0.2f, 50}, Case{-0.2f, -20}}) {
    PhysicsScene scene;
    SceneObject& limb = scene.DynamicBox("limb", Vector3(0), Vector3(1, 0.2f, 0.2f));
    Rigidbody& body = *limb.GetComponent<Rigidbody>();
    // With gravity off, the torque about the limb's long axis is the only load, and its rotation
    // about x can be read directly as the twist.
    body.SetGravityOn(false);
    BoneJoint& joint = limb.AddComponent<BoneJoint>();
    joint.SetAnchor(Vector3(-0.5f, 0, 0));
    joint.SetTwistLimits(-20, 50);
    limb.AddComponent<FixedStep>().call = [&] { body.AddTorque(Vector3(c.torque, 0, 0)); };
    scene.Steps(150);
    EXPECT_NEAR(TwistAbout(limb.transform().rotation(), Vector3(1, 0, 0)), c.expectedTwist, 3.0f)
        << "torque " << c.torque;
  }
}

TEST(Joint, AJointWithoutABodyOnItsObjectIsReportedOnce) {
  PhysicsScene scene;
  SceneObject& lonely = scene.StaticBox("lonely", Vector3(0), Vector3(1));
  lonely.AddComponent<HingeJoint>();
  scene.Steps(3);
  // Three steps pass but one message is expected, so the report must not repeat with every step.
  EXPECT_EQ(scene.test().log().Count("HingeJoint on lonely: needs an enabled Rigidbody on the same object"),
            1);
  // The joint starts to work once a body appears, without being added again. A free body would
  // fall far more than a millimetre in ten steps.
  lonely.AddComponent<Rigidbody>();
  scene.Steps(10);
  EXPECT_LT(glm::distance(lonely.transform().position(), Vector3(0)), 1e-3f) << "held in place by the joint";
}

}  // namespace
}  // namespace engine::testing
