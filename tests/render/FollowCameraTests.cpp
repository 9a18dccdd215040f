/*
 * Checks how follow rigs drive the main camera: behind the target along the aim, nearer when
 * geometry blocks the view, and only from the rig that is live. A test builds one or more rigs
 * around the fixture's target, steps the world and reads the camera's transform or the rig's
 * current distance. The rig and the camera are separate objects, and the rig moves whichever
 * camera is tagged as main. The pull-in tests add walls behind the target, and their numbers count
 * on frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/PanTiltAim.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Moves its object late in the frame, as a player root does.
class LateMover : public Component {
 public:
  Vector3 step{0, 0, 1};
  void OnLateFrame() override { transform().SetPosition(transform().position() + step); }
};

class FollowCameraTest : public ::testing::Test {
 protected:
  FollowCameraTest() {
    SceneObject& cameraObject = world_.Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera_ = &cameraObject.AddComponent<Camera>();
    target_ = &world_.Create("Target", {2, 0, 5});
  }

  FollowCamera& MakeRig(const std::string& name, int priority, float pan = 0, float tilt = 0) {
    SceneObject& object = world_.Create(name);
    PanTiltAim& aim = object.AddComponent<PanTiltAim>();
    aim.pan.value = pan;
    aim.tilt.value = tilt;
    // With no named input the axes stay under the test's control: a value written to inputValue is
    // not replaced by one read from the world.
    aim.pan.inputAxis.clear();
    aim.tilt.inputAxis.clear();
    FollowCamera& rig = object.AddComponent<FollowCamera>();
    rig.target = &target_->transform();
    rig.priority = priority;
    // Relative to the aim's heading: half a metre to the right and 1.5 m up. The camera's distance
    // is measured back from this point.
    rig.shoulderOffset = {0.5f, 1.5f, 0};
    rig.distance = 4;
    return rig;
  }

  testing::TestWorld world_;
  Camera* camera_ = nullptr;
  SceneObject* target_ = nullptr;
};

TEST_F(FollowCameraTest, PlacesTheMainCameraBehindTheShoulderAlongTheAim) {
  MakeRig("Rig", 10, 90, 0);
  world_.Step();
  // Panned to face +x: the shoulder is on the target's right (-z), the camera 4 m back along -x.
  const Vector3 position = camera_->transform().position();
  EXPECT_NEAR(position.x, 2 - 4, 1e-4f);
  EXPECT_NEAR(position.y, 1.5f, 1e-4f);
  EXPECT_NEAR(position.z, 5 - 0.5f, 1e-4f);
  EXPECT_NEAR(camera_->forward().x, 1, 1e-4f);
}

TEST_F(FollowCameraTest, TiltedDownTheCameraRisesBehindTheTarget) {
  MakeRig("Rig", 10, 0, 30);
  world_.Step();
  // Tilted 30 degrees, the 4 m arm rises 4 x sin 30 = 2 m above the shoulder, to about 3.5. The
  // forward y is then -sin 30 = -0.5.
  EXPECT_GT(camera_->transform().position().y, 1.5f + 1.9f);
  EXPECT_LT(camera_->forward().y, -0.49f);
}

TEST_F(FollowCameraTest, FollowsWhereTheTargetEndedUpLateInTheSameFrame) {
  MakeRig("Rig", 10);
  target_->AddComponent<LateMover>();
  world_.Step(3);
  // The target moves 1 m late in a frame, so a camera placed before that move would trail by a
  // metre and fail this tolerance.
  EXPECT_NEAR(camera_->transform().position().z, target_->transform().position().z - 4, 1e-4f);
}

TEST_F(FollowCameraTest, TheEnabledRigWithTheHighestPriorityIsLive) {
  FollowCamera& low = MakeRig("Low", 5);
  FollowCamera& high = MakeRig("High", 20);
  CameraRig& rig = world_.world().System<CameraRig>();
  // No frame is stepped in this test: enabling, disabling and destroying a rig must change the
  // live one at once.
  EXPECT_EQ(rig.live(), &high);
  high.SetEnabled(false);
  EXPECT_EQ(rig.live(), &low);
  FollowCamera& tie = MakeRig("Tie", 5);
  EXPECT_EQ(rig.live(), &tie);  // enabled last wins a tie
  world_.world().DestroyNow(tie.sceneObject());
  EXPECT_EQ(rig.live(), &low);
}

TEST_F(FollowCameraTest, OnlyTheLiveRigTurnsItsAim) {
  FollowCamera& standby = MakeRig("Standby", 1);
  FollowCamera& live = MakeRig("Live", 2);
  for (FollowCamera* rig : {&standby, &live}) {
    rig->aim()->pan.inputValue = 1;
    // Without acceleration time the full input turns the live rig within the single frame stepped
    // below.
    rig->aim()->pan.accelTime = 0;
  }
  world_.Step();
  EXPECT_GT(live.aim()->pan.value, 0);
  EXPECT_EQ(standby.aim()->pan.value, 0);
}

TEST_F(FollowCameraTest, WithoutATargetTheCameraStaysPut) {
  FollowCamera& rig = MakeRig("Rig", 10);
  rig.target = nullptr;
  camera_->transform().SetPosition({7, 7, 7});
  world_.Step();
  EXPECT_EQ(camera_->transform().position(), Vector3(7, 7, 7));
}

// The rig of the fixture looks along +z from 4 m behind a target at (2, 0, 5); a wall across the
// view between them, 2 m behind the shoulder, is in the way.
class PullInTest : public FollowCameraTest {
 protected:
  // The box is 0.2 thick, so its faces lie 0.1 either side of `zCentre`, and it is wide and high
  // enough to cross the line from shoulder to camera.
  SceneObject& AddWall(float zCentre, int layer = 0, bool trigger = false) {
    SceneObject& wall = world_.Create("Wall", {2, 1.5f, zCentre});
    wall.SetLayer(layer);
    BoxCollider& box = wall.AddComponent<BoxCollider>();
    box.SetSize({6, 4, 0.2f});
    box.SetTrigger(trigger);
    return wall;
  }
  float CameraZ() const { return camera_->transform().position().z; }
};

TEST_F(PullInTest, GeometryBehindTheShoulderPullsTheCameraInFrontOfIt) {
  FollowCamera& rig = MakeRig("Rig", 10);
  rig.collisionRadius = 0.25f;
  AddWall(3);  // its near face (toward the target) at z = 3.1
  world_.Step();
  // The shoulder is at z = 5 and the wall's face at 3.1, 1.9 m away. The sphere's centre stops a
  // radius earlier, at 1.65 m, which puts the camera at z = 3.35.
  EXPECT_NEAR(rig.currentDistance(), 5 - 3.1f - 0.25f, 0.02f);
  EXPECT_GT(CameraZ(), 3.1f + 0.2f);  // in front of the wall with room to spare
}

TEST_F(PullInTest, OnlyTheFilteredLayersAndNoTriggersPullIn) {
  FollowCamera& rig = MakeRig("Rig", 10);
  AddWall(3, 8);
  AddWall(2.5f, 0, true);
  world_.Step();
  // Both walls stand in the way, but one is on a layer outside the default mask and the other is a
  // trigger, so the full 4 m remain.
  EXPECT_FLOAT_EQ(rig.currentDistance(), 4);
  rig.collisionMask = LayerMask::Of(8);
  world_.Step();
  // Now the layer 8 wall counts: its face is 1.9 m from the shoulder, and the distance drops below
  // 2 within one frame.
  EXPECT_LT(rig.currentDistance(), 2);
}

TEST_F(PullInTest, ARayWithoutRadiusStopsAtTheSurface) {
  FollowCamera& rig = MakeRig("Rig", 10);
  rig.collisionRadius = 0;
  AddWall(3);
  world_.Step();
  EXPECT_NEAR(CameraZ(), 3.1f, 0.01f);
}

TEST_F(PullInTest, OnceTheWayIsClearTheCameraEasesBackOutOverTheRecoveryTime) {
  FollowCamera& rig = MakeRig("Rig", 10);
  rig.collisionRadius = 0.25f;
  rig.recoveryTime = 0.2f;  // the whole 4 m in 0.2 s: 0.4 m per 0.02 s frame
  SceneObject& wall = AddWall(3);
  // Pulling in takes effect in this one frame; only the way back out is eased.
  world_.Step();
  const float pulledIn = rig.currentDistance();
  world_.world().DestroyNow(wall);
  world_.Step();
  // From about 1.65 m one frame leads to about 2.05.
  EXPECT_NEAR(rig.currentDistance(), pulledIn + 0.4f, 1e-3f);
  // About 1.95 m are left, which is five frames at 0.4 m. Ten are plenty, and the distance must
  // stop at exactly 4 and not run past it.
  world_.Step(10);
  EXPECT_FLOAT_EQ(rig.currentDistance(), 4);
}

}  // namespace
}  // namespace engine
