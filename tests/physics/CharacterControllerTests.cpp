/*
 * These tests drive a capsule controller over a floor with boxes, ramps, a trigger and a rolling
 * ball, and check where it ends up and which contacts it reports. The fixture builds the floor and
 * the player, and each test adds its own obstacle before walking. Movement comes from explicit
 * Move calls, one after each physics step, with a small downward part standing in for gravity.
 * Expected positions are worked out from box faces, the capsule's half metre radius and the skin
 * width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CharacterController.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

constexpr float kSkin = 0.02f;
constexpr float kStandingY = 1 + kSkin;  // a 2 m capsule centred on its object, a skin off the floor
constexpr float kFall = 0.05f;           // metres of "gravity" per move

class ControllerScene : public ::testing::Test {
 protected:
  ControllerScene() {
    scene_.Floor();
    SceneObject& player = scene_.test().Create("player", Vector3(0, kStandingY, 0));
    controller_ = &player.AddComponent<CharacterController>();
    controller_->SetSkinWidth(kSkin);
  }

  [[nodiscard]] Vector3 position() const { return controller_->transform().position(); }

  // Walks `moves` frames along `step` (metres per frame) while falling, as a game would.
  void Walk(const Vector3& step, int moves) {
    for (int i = 0; i < moves; ++i) {
      // The controller does not fall by itself here, so the downward part of each Move is what
      // keeps pressing it onto the ground and lets isGrounded be tested.
      scene_.Steps(1);
      controller_->Move(step + Vector3(0, -kFall, 0));
    }
  }

  // A ramp rising along +x from its foot at x = `foot`, `degrees` steep.
  void Ramp(float foot, float degrees) {
    SceneObject& ramp = scene_.StaticBox("ramp", Vector3(0), Vector3(12, 0.2f, 6));
    ramp.transform().SetRotation(math::Euler(0, 0, degrees));
    const Vector3 along = ramp.transform().right();
    ASSERT_GT(along.y, 0) << "the ramp must rise along +x";
    // The box is 12 long and 0.2 thick, so going half its length up the slope and half its
    // thickness below the surface puts the lower edge of the top face exactly at (foot, 0, 0). At
    // 30 degrees with foot 1, the top face runs from (1, 0) to about (11.4, 6) in x and y.
    ramp.transform().SetPosition(Vector3(foot, 0, 0) + along * 6.0f - ramp.transform().up() * 0.1f);
  }

  PhysicsScene scene_;
  // Points at a component of the player object, which lives in scene_, so it is valid only as long
  // as that object is.
  CharacterController* controller_;
};

TEST_F(ControllerScene, StandingOnTheFloorItReportsGroundAndKeepsItsSkin) {
  Walk(Vector3(0), 3);
  EXPECT_TRUE(controller_->isGrounded());
  EXPECT_EQ(controller_->lastContacts(), ControllerContacts::Below);
  EXPECT_NEAR(position().y, kStandingY, 2e-3f);
  const Bounds bounds = controller_->bounds();
  EXPECT_NEAR(bounds.min().y, kSkin, 2e-3f);
  EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-3f);

  controller_->Move(Vector3(0, 1, 0));
  EXPECT_FALSE(controller_->isGrounded()) << "in the air";
  EXPECT_EQ(controller_->lastContacts(), ControllerContacts::None);
  // Velocity is the distance moved over the frame time: 1 m in 0.02 s is 50 m/s.
  EXPECT_NEAR(controller_->velocity().y, 1 / 0.02f, 1e-2f);
}

TEST_F(ControllerScene, ItSlidesAlongAWallItWalksInto) {
  // The wall is 1 wide and centred on x = 2, so its near face is at 1.5. The capsule's centre must
  // stop half a metre short of that, between 0.96 and 1.0, although 40 moves of 0.1 would carry it
  // to x = 4.
  scene_.StaticBox("wall", Vector3(2, 1, 0), Vector3(1, 2, 20));
  ControllerContacts touched = ControllerContacts::None;
  for (int i = 0; i < 40; ++i) {
    scene_.Steps(1);
    // Each Move reports only its own contacts, so they are gathered over the walk to show that the
    // side was touched at some point.
    touched = touched | controller_->Move(Vector3(0.1f, -kFall, 0.05f));
  }
  EXPECT_TRUE(HasAny(touched, ControllerContacts::Sides));
  EXPECT_LE(position().x, 1.5f - 0.5f);
  EXPECT_GT(position().x, 1.5f - 0.5f - 2 * kSkin);
  EXPECT_NEAR(position().z, 40 * 0.05f, 0.01f) << "the wall does not slow the move along it";
  EXPECT_TRUE(controller_->isGrounded());
}

TEST_F(ControllerScene, ItClimbsAStepUpToItsStepOffsetAndNoHigher) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
    // The front face is at x = 2 and the top at the case's height. A climbed 0.25 m step leaves
    // the centre at 1.27, while the 0.5 m step must hold it near x = 1.5.
    SceneObject& step = scene_.StaticBox("step", Vector3(4, c.height / 2, 0), Vector3(4, c.height, 4));
    Walk(Vector3(0.1f, 0, 0), 40);
    if (c.climbs) {
      EXPECT_NEAR(position().y, c.height + kStandingY, 0.01f) << "on top of the " << c.height << " m step";
      EXPECT_GT(position().x, 3.5f);
      EXPECT_TRUE(controller_->isGrounded());
    } else {
      EXPECT_LT(position().x, 2.0f - 0.5f + 0.01f) << "stopped by the " << c.height << " m step";
      EXPECT_NEAR(position().y, kStandingY, 0.01f);
    }
    // Both steps occupy the same place, so the first must be gone and the player back at its start
    // before the second case walks. The moved transform is synced to physics before that walk
    // begins.
    scene_.world().DestroyNow(step);
    controller_->transform().SetPosition(Vector3(0, kStandingY, 0));
    scene_.physics().SyncTransforms();
  }
}

TEST_F(ControllerScene, ItWalksUpAGentleSlopeAndStopsAtATooSteepOne) {
  Ramp(1, 30);
  Walk(Vector3(0.1f, 0, 0), 40);
  // The foot is at x = 1 and the walk covers up to 4 m, so an ideal climb would be about 3 *
  // tan(30) = 1.7 m; the test asks for more than 1 m to leave room for losses.
  EXPECT_GT(position().y, kStandingY + 1.0f) << "up the 30 degree ramp";
  EXPECT_TRUE(controller_->isGrounded());
}

TEST_F(ControllerScene, ASlopeSteeperThanTheLimitIsAWall) {
  Ramp(1, 60);
  Walk(Vector3(0.1f, 0, 0), 40);
  EXPECT_LT(position().y, kStandingY + controller_->stepHeight()) << "no higher than a step";
  EXPECT_LT(position().x, 1.0f) << "held at the foot of the 60 degree ramp";
  // The same ramp and the same position are used again, so the changed limit alone accounts for
  // the climb.
  controller_->SetSlopeLimit(70);
  Walk(Vector3(0.1f, 0, 0), 20);
  EXPECT_GT(position().y, kStandingY + 1.0f) << "a larger limit lets it climb";
}

TEST_F(ControllerScene, ItEntersTriggersAndBodiesBumpIntoIt) {
  SceneObject& pickUp = scene_.StaticBox("pickUp", Vector3(2, 0.5f, 0), Vector3(1));
  pickUp.GetComponent<Collider>()->SetTrigger(true);
  struct Seen final : Component {
    int entered = 0;
    void OnTriggerEntered(Collider&) override { ++entered; }
  };
  Seen& seen = controller_->sceneObject().AddComponent<Seen>();
  Walk(Vector3(0.1f, 0, 0), 20);
  EXPECT_GT(position().x, 1.9f) << "a trigger does not block";
  // The walk enters the box at its x = 1.5 face and ends inside it near x = 2, so several steps
  // overlap the trigger but only the entry is counted.
  EXPECT_EQ(seen.entered, 1);

  SceneObject& ball = scene_.DynamicSphere("ball", position() + Vector3(3, 0, 0), 0.3f);
  // Without gravity the ball stays level with the capsule's centre and meets it head on. The gap
  // is 3 - 0.5 - 0.3 = 2.2 m, which 3 m/s covers in about 0.73 s, well within 50 steps of 0.02 s.
  ball.GetComponent<Rigidbody>()->SetGravityOn(false);
  ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(-3, 0, 0));
  scene_.Steps(50);
  EXPECT_GT(ball.GetComponent<Rigidbody>()->velocity().x, 0.0f) << "bounced back";
  EXPECT_NEAR(position().x, 2.0f, 0.1f) << "the controller stays put";
}

TEST_F(ControllerScene, AMoveOfAnInactiveControllerIsRefusedAndLogged) {
  controller_->SetEnabled(false);
  // The refused move returns None, the same value as a move that touches nothing, so the log entry
  // is what tells the two apart.
  EXPECT_EQ(controller_->Move(Vector3(1, 0, 0)), ControllerContacts::None);
  EXPECT_NEAR(position().x, 0.0f, 1e-6f);
  EXPECT_TRUE(
      scene_.test().log().Contains("CharacterController.Move on player: the controller is not active"));
}

}  // namespace
}  // namespace engine::testing
