/*
 * Drives the third-person player through simulated input and checks what comes out in the motor,
 * body, animator, crosshair and pick-up prompt. Most tests build a fresh PlayerYard, let the
 * player settle, set an axis or button, step the world and compare with a value worked out in the
 * test. Where the result depends on physics steps, tests run at frame times that do not match the
 * 0.02 s step and count the steps really taken. The prompt tests listen to a shared event through
 * a component placed in the same world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/physics/BoxCollider.h"
#include "player/PlayerState.h"
#include "player/VHPlayerGroundChecker.h"
#include "player/VHPlayerJump.h"
#include "tests/player/PlayerYard.h"
#include "weapons/VHPlayerItemPickUp.h"
#include "weapons/VHPlayerWeaponManager.h"
#include "weapons/VHPlayerWeaponSwitch.h"
#include "weapons/VHUIActions.h"

namespace player_test {
namespace {

using Varnhold::ThirdPersonController::CrossHairSettings;
using Varnhold::ThirdPersonController::PlayerState;
using Varnhold::ThirdPersonController::VHPlayerData;
using Varnhold::ThirdPersonController::VHUIActions;

// Rotates the forward vector and measures its heading on the ground plane, so pitch does not
// count. Passing x before z makes +z 0 degrees and +x 90, the same convention as
// PlayerYard::Heading; results lie between -180 and 180.
float YawDegrees(const engine::Quaternion& rotation) {
  const engine::Vector3 forward = rotation * engine::math::kForward;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(PlayerStates, ListHoldsTheGroundCheckerThenTheJumpAndTheWeaponStatesOnlyWithShooter) {
  struct Case {
    std::string configured;
    std::vector<PlayerState> kept;
  };
  // Duplicates drop out and the first appearance decides the order: Shooter, Shooter, None becomes
  // Shooter, None, while None, Shooter, None, Shooter becomes None, Shooter.
  const std::vector<Case> cases = {
      {"[]", {}},
      {R"(["None"])", {PlayerState::None}},
      {R"(["Shooter", "Shooter", "None"])", {PlayerState::Shooter, PlayerState::None}},
      {R"(["None", "Shooter", "None", "Shooter"])", {PlayerState::None, PlayerState::Shooter}},
  };
  using namespace Varnhold::ThirdPersonController;
  for (const Case& c : cases) {
    PlayerYard yard(c.configured);
    yard.game.Step();
    EXPECT_EQ(yard.root().States(), c.kept) << c.configured;
    const auto& list = yard.root().PlayerStates();
    const bool shooter = yard.root().ContainsShooter();
    // An ASSERT, because the indexing below would run past the end of a shorter list. The ground
    // checker and the jump make 2 entries, and the three weapon states bring it to 5.
    ASSERT_EQ(list.size(), shooter ? 5u : 2u) << c.configured;
    EXPECT_NE(dynamic_cast<VHPlayerGroundChecker*>(list[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<VHPlayerJump*>(list[1].get()), nullptr);
    if (shooter) {
      EXPECT_NE(dynamic_cast<VHPlayerItemPickUp*>(list[2].get()), nullptr) << c.configured;
      EXPECT_NE(dynamic_cast<VHPlayerWeaponSwitch*>(list[3].get()), nullptr) << c.configured;
      EXPECT_NE(dynamic_cast<VHPlayerWeaponManager*>(list[4].get()), nullptr) << c.configured;
    }
  }
}

TEST(PlayerStates, ContextReachesEveryPartOfThePlayer) {
  PlayerYard yard;
  yard.game.Step();
  auto& context = yard.context();
  // Addresses are compared, not values: the context must hand out the very objects in the scene,
  // as a copy would not follow later changes.
  EXPECT_EQ(&context.Controller(), &yard.motor());
  EXPECT_EQ(&context.Pov(), &yard.aim());
  EXPECT_EQ(&context.Transform(), &yard.player());
  EXPECT_EQ(context.PlayerCamera().sceneObject().name(), "Main Camera");
  EXPECT_FLOAT_EQ(context.Data().DesireRotationSpeed, 0.1f);
  const auto& slots = context.WeaponSlots();
  const std::vector<std::pair<const engine::Ref<engine::Transform>*, std::string>> named = {
      {&slots.RightHandReference, "RightHandRef"},
      {&slots.PrimarySlot1, "PrimarySlot1"},
      {&slots.PrimarySlot2, "PrimarySlot2"},
      {&slots.SecondarySlot, "SecondarySlot"},
      {&slots.MeleeSlot, "MeleeSlot"}};
  for (const auto& [slot, name] : named) {
    ASSERT_TRUE(*slot) << name;
    EXPECT_EQ((*slot)->sceneObject().name(), name);
  }
}

TEST(PlayerStates, MissingAttachmentChildrenLeaveTheirSlotsNone) {
  PlayerYard yard;
  // DestroyNow takes the child away before the next line, and the slots are then looked up afresh
  // from the player's transform rather than read from the context.
  yard.game.world().DestroyNow(yard.game.Find("Player/Hips/Spine/PrimarySlot2"));
  const auto slots = Varnhold::ThirdPersonController::VHPlayerContext::GetWeaponSlots(yard.player());
  EXPECT_FALSE(slots.PrimarySlot2);
  EXPECT_TRUE(slots.PrimarySlot1);
  EXPECT_TRUE(slots.MeleeSlot);
}

TEST(PlayerMovement, HoldingVerticalForTwoSecondsWalksMoveSpeedTimesTwoAlongTheCameraHeading) {
  for (const float heading : {0.0f, 35.0f, -120.0f}) {
    PlayerYard yard;
    ASSERT_TRUE(yard.Settle());
    yard.Heading(heading);
    // The direction is taken before the walk begins, so the path is compared with the heading the
    // player set out on. The distance may be off by 3 percent and the direction by less than 1
    // degree.
    const engine::Vector3 expectedDirection = yard.CameraHeading();
    const engine::Vector3 start = yard.Flat(yard.player().position());
    yard.input().SetAxis("Vertical", 1);
    yard.StepSeconds(2);
    const engine::Vector3 moved = yard.Flat(yard.player().position()) - start;
    const float expected = yard.context().Data().MoveSpeed * 2;
    EXPECT_NEAR(glm::length(moved), expected, expected * 0.03f) << "heading " << heading;
    EXPECT_LT(engine::math::Angle(moved, expectedDirection), 1.0f) << "heading " << heading;
    EXPECT_NEAR(yard.player().position().y, 0, 0.05f);
  }
}

TEST(PlayerMovement, SidewaysAndDiagonalInputFollowTheCameraRightAndAreNotNormalised) {
  PlayerYard yard;
  ASSERT_TRUE(yard.Settle());
  yard.Heading(90);  // camera looks along +x, its right is -z
  yard.input().SetAxis("Horizontal", 1);
  yard.input().SetAxis("Vertical", 1);
  yard.game.Step();
  // Forward input gives +x and sideways input gives -z, each at the full MoveSpeed, so the
  // diagonal is about 1.41 times as fast as a straight walk. The context's Speed is still expected
  // to be 1.
  const engine::Vector3 move = yard.motor().MoveVector();
  const float speed = yard.context().Data().MoveSpeed;
  EXPECT_NEAR(move.x, speed, 1e-3f);
  EXPECT_NEAR(move.z, -speed, 1e-3f);
  EXPECT_FLOAT_EQ(move.y, 0);
  EXPECT_FLOAT_EQ(yard.context().Speed, 1);
}

TEST(PlayerMovement, TheBodyTurnsATenthOfTheWayTowardTheCameraEveryPhysicsStep) {
  PlayerYard yard;
  ASSERT_TRUE(yard.Settle());
  yard.Heading(90);
  // Heading has already stepped a frame in which the body could turn, so the body is put back to 0
  // degrees to give the measured step a known start.
  yard.player().SetRotation(engine::math::Identity());
  yard.game.Step();  // one frame of 0.02 s: one physics step, standing still
  // The normalised blend of 0° and 90° at 0.1 is 2·atan(0.1·sin 45° / (0.9 + 0.1·cos 45°)).
  const float firstStep = glm::degrees(
      2 * std::atan(0.1f * std::sin(glm::radians(45.0f)) / (0.9f + 0.1f * std::cos(glm::radians(45.0f)))));
  // With these numbers the first step is about 8.33 degrees, not the 9 that a tenth of the angle
  // would give, because the quaternion components are blended and then normalised. Two more
  // seconds make about 100 steps, which close the rest of the gap.
  EXPECT_NEAR(YawDegrees(yard.player().rotation()), firstStep, 0.05f);
  yard.StepSeconds(2);
  EXPECT_NEAR(YawDegrees(yard.player().rotation()), 90, 0.1f);
}

// The yaw the body reaches from 0° after `steps` physics steps of turning toward a 90° heading.
float BlendedYaw(std::int64_t steps, float rate) {
  engine::Quaternion body = engine::math::Identity();
  const engine::Quaternion heading = engine::math::Euler(0, 90, 0);
  for (std::int64_t i = 0; i < steps; ++i) {
    // Blends the components and normalises after each step, since the next step starts from the
    // normalised result. A rate of 0.1 keeps nine tenths of the body's rotation and takes one
    // tenth of the heading.
    body = glm::normalize(body * (1 - rate) + heading * rate);
  }
  return YawDegrees(body);
}

TEST(PlayerMovement, TheBodyTurnsTowardTheCameraWhileWalkingAsFastAsStandingPerPhysicsStep) {
  // Neither frame time is a multiple of the 0.02 s physics step: a frame of 1/60 s holds one step
  // or none, and a frame of 1/30 s holds one or two. Turning once per frame instead of once per
  // step would therefore miss the expected yaw.
  for (const float frameTime : {1 / 60.0f, 1 / 30.0f}) {
    PlayerYard yard;
    ASSERT_TRUE(yard.Settle());
    yard.Heading(90);
    yard.player().SetRotation(engine::math::Identity());
    yard.input().SetAxis("Vertical", 1);
    const std::int64_t startStep = yard.physicsSteps();
    float walked = 0;
    // These are times since the walk began, so the loop steps only the difference: 0.5 s, 0.5 s
    // and then 1 s. The step count runs from the same start and covers the whole walk so far.
    for (const float until : {0.5f, 1.0f, 2.0f}) {
      yard.StepSeconds(until - walked, frameTime);
      walked = until;
      const std::int64_t steps = yard.physicsSteps() - startStep;
      const float rate = yard.context().Data().DesireRotationSpeed;
      EXPECT_NEAR(YawDegrees(yard.player().rotation()), BlendedYaw(steps, rate), 0.05f)
          << "after " << until << " s at frames of " << frameTime << " s";
    }
    EXPECT_NEAR(YawDegrees(yard.player().rotation()), 90, 0.05f);
  }
}

TEST(PlayerMovement, ATeleportDuringAWalkSticks) {
  for (const float frameTime : {1 / 60.0f, 1 / 30.0f}) {
    PlayerYard yard;
    ASSERT_TRUE(yard.Settle());
    yard.input().SetAxis("Vertical", 1);
    yard.StepSeconds(0.5f, frameTime);
    const engine::Vector3 away(20, 0, 20);
    // Placed through the transform while the walk is under way. If the motor or body carried on
    // from its old position, the player would end up near the origin instead of about half a
    // second's walk beyond the new place.
    yard.player().SetPosition(away);
    yard.StepSeconds(0.5f, frameTime);
    // Half a second of walking along +z from where it was put.
    const float walk = yard.context().Data().MoveSpeed * 0.5f;
    const engine::Vector3 expected = away + engine::Vector3(0, 0, walk);
    EXPECT_LT(glm::length(yard.Flat(yard.player().position() - expected)), walk * 0.1f)
        << "frames of " << frameTime << " s: at " << yard.player().position().x << ", "
        << yard.player().position().z;
  }
}

TEST(PlayerMovement, TheTurnRateIsClampedToBetweenNoTurnAndAFullTurnPerStep) {
  struct Case {
    float rate;
    float yawAfterOneStep;
  };
  // A rate of 2 acts like 1 and reaches 90 degrees in a single step, while -1 acts like 0 and
  // leaves the body at 0 degrees instead of turning it away.
  for (const Case c : {Case{2, 90}, Case{1, 90}, Case{-1, 0}}) {
    PlayerYard yard;
    ASSERT_TRUE(yard.Settle());
    yard.Heading(90);
    const auto data = AssetsOf(yard.game.world()).Load<VHPlayerData>("data/player/PlayerData.json");
    // The rate is changed through the loaded asset, which reaches the motor only if the context
    // uses that same object. Otherwise the cases below would be testing the unchanged rate.
    ASSERT_EQ(data.get(), &yard.context().Data());
    data->DesireRotationSpeed = c.rate;
    yard.player().SetRotation(engine::math::Identity());
    yard.game.Step();  // one physics step
    EXPECT_NEAR(YawDegrees(yard.player().rotation()), c.yawAfterOneStep, 0.05f) << "rate " << c.rate;
  }
}

TEST(PlayerMovement, TheCrosshairEasesATenthOfTheWayToItsTargetEveryPhysicsStep) {
  for (const float frameTime : {1 / 60.0f, 1 / 30.0f}) {
    PlayerYard yard;
    ASSERT_TRUE(yard.Settle());
    // Every weapon in the level eases the crosshair too (the player holds one); this is the
    // movement's own easing.
    for (engine::SceneObject* weapon : yard.game.world().FindAllByTag("Weapon")) {
      weapon->SetActive(false);
    }
    const CrossHairSettings& crossHair = yard.context().CrossHair();
    // Five per second of a 0.02 s step.
    const auto eased = [&](float from, float to, std::int64_t steps) {
      // Each step leaves 1 - 5 * 0.02 = 0.9 of the gap to the target. After 15 steps, about 0.3 s,
      // 0.9 to the 15th is 0.21, so roughly a fifth of the gap remains.
      return to + (from - to) * std::pow(0.9f, float(steps));
    };
    const float resting = crossHair.CrossHairSpread;
    EXPECT_FLOAT_EQ(resting, crossHair.MinSpread);
    std::int64_t start = yard.physicsSteps();
    yard.input().SetAxis("Vertical", 1);
    yard.StepSeconds(0.3f, frameTime);
    // The spread has not reached its maximum after 0.3 s, so the value found here is the start of
    // the closing curve. It is copied because crossHair is a reference and goes on changing.
    const float open = crossHair.CrossHairSpread;
    EXPECT_NEAR(open, eased(resting, crossHair.MaxSpread, yard.physicsSteps() - start), 0.01f) << frameTime;

    start = yard.physicsSteps();
    yard.input().SetAxis("Vertical", 0);
    yard.StepSeconds(0.3f, frameTime);
    EXPECT_NEAR(crossHair.CrossHairSpread, eased(open, crossHair.MinSpread, yard.physicsSteps() - start),
                0.01f)
        << frameTime;
  }
}

TEST(PlayerMovement, MoveParametersRiseOverTheStartDampTimeAndFallOverTheStopDampTimeInPhysicsSteps) {
  for (const float frameTime : {1 / 60.0f, 1 / 30.0f}) {
    PlayerYard yard;
    ASSERT_TRUE(yard.Settle());
    const VHPlayerData& data = yard.context().Data();
    // With equal times the test could not tell whether the rise and the fall each use their own.
    ASSERT_NE(data.StartAnimTime, data.StopAnimTime);
    float ver = 0;
    float velocity = 0;
    // Repeats the damping outside the player, one call per physics step taken and with the step's
    // length as its time. Both ver and velocity are captured by reference and carry over from the
    // rise to the fall, as the falling curve depends on the speed at which the value was still
    // rising.
    const auto follow = [&](float target, float dampTime, std::int64_t steps) {
      for (std::int64_t i = 0; i < steps; ++i) {
        ver =
            engine::math::SmoothDamp(ver, target, velocity, dampTime, engine::testing::TestWorld::kFrameTime);
      }
    };
    std::int64_t start = yard.physicsSteps();
    yard.input().SetAxis("Vertical", 1);
    yard.StepSeconds(0.2f, frameTime);
    follow(1, data.StartAnimTime, yard.physicsSteps() - start);
    EXPECT_NEAR(yard.animator().GetFloat("Ver"), ver, 1e-4f) << "rising, frames of " << frameTime;

    start = yard.physicsSteps();
    yard.input().SetAxis("Vertical", 0);
    yard.StepSeconds(0.2f, frameTime);
    follow(0, data.StopAnimTime, yard.physicsSteps() - start);
    EXPECT_NEAR(yard.animator().GetFloat("Ver"), ver, 1e-4f) << "falling, frames of " << frameTime;
  }
}

TEST(PlayerMovement, InputAtOrBelowTheThresholdMovesNothingAndStopsTheAnimation) {
  PlayerYard yard;
  ASSERT_TRUE(yard.Settle());
  yard.input().SetAxis("Vertical", 1);
  // The player must be walking with the animation near 1 and the crosshair open, or there would be
  // nothing to see fall back afterwards.
  yard.StepSeconds(1);
  EXPECT_NEAR(yard.animator().GetFloat("Ver"), 1, 0.02f);
  const float openSpread = yard.context().CrossHair().CrossHairSpread;
  EXPECT_GT(openSpread, yard.context().CrossHair().MinSpread);

  // 0.2² = 0.04: not above the threshold.
  yard.input().SetAxis("Vertical", 0.2f);
  yard.game.Step();
  // Movement stops within the one frame, while the animation value is still on its way down. The
  // position stored below is therefore where the player should still be a second later.
  EXPECT_EQ(yard.motor().MoveVector(), engine::Vector3(0));
  const float gliding = yard.animator().GetFloat("Ver");
  EXPECT_GT(gliding, 0.1f) << "Ver drops to 0 at once instead of gliding";
  EXPECT_LT(gliding, 1.0f);
  const engine::Vector3 stopped = yard.player().position();
  yard.StepSeconds(1);
  EXPECT_NEAR(yard.animator().GetFloat("Ver"), 0, 0.01f);
  EXPECT_NEAR(yard.animator().GetFloat("Hor"), 0, 0.01f);
  EXPECT_LT(glm::length(yard.Flat(yard.player().position() - stopped)), 0.01f);
  EXPECT_LT(yard.context().CrossHair().CrossHairSpread, openSpread);
}

TEST(PlayerJump, JumpsOnlyFromTheGroundAndOnlyInTheFrameJumpGoesDown) {
  PlayerYard yard;
  ASSERT_TRUE(yard.Settle());
  const float jumpForce = yard.context().Data().JumpForce;

  yard.input().SetButton("Jump", true);
  yard.game.Step();
  // Equal to JumpForce itself, so the velocity is read before gravity has taken anything off it.
  EXPECT_FLOAT_EQ(yard.body().velocity().y, jumpForce);

  // Held: no second jump, the body rises and falls back.
  yard.game.Step(5);
  // A repeated jump would set the vertical speed back to JumpForce, so a speed at least 0.5 lower
  // shows that gravity alone has acted since the first one.
  EXPECT_LT(yard.body().velocity().y, jumpForce - 0.5f);
  EXPECT_FALSE(yard.motor().IsGrounded());

  // Pressed again in the air: nothing.
  yard.input().SetButton("Jump", false);
  yard.game.Step();
  yard.input().SetButton("Jump", true);
  yard.game.Step();
  EXPECT_LT(yard.body().velocity().y, jumpForce - 0.5f);

  // Held on landing: still nothing, as it did not go down.
  ASSERT_TRUE(yard.Settle());
  yard.game.Step(3);
  EXPECT_LT(std::abs(yard.body().velocity().y), 0.05f);
}

TEST(PlayerMotor, WithItsBodyDestroyedTheMotorSaysSoOnceAndMovesNothing) {
  for (const float frameTime : {1 / 60.0f, 1 / 30.0f}) {
    PlayerYard yard;
    ASSERT_TRUE(yard.Settle());
    // Clears what loading and settling logged, so the counts below cover only what follows the
    // loss of the body.
    yard.game.log().Clear();
    // From here on the yard's body() and Settle must not be used, as both go through the destroyed
    // component. Walking and jumping are both held for a second, about 60 frames at 1/60 s, yet
    // the message may appear only once.
    yard.game.world().Destroy(yard.body());
    yard.input().SetAxis("Vertical", 1);
    yard.input().SetButton("Jump", true);
    yard.StepSeconds(1, frameTime);
    EXPECT_EQ(yard.game.log().Count("VHCharacterController on Player: its Rigidbody is gone; the motor no "
                                    "longer moves or jumps the body"),
              1)
        << frameTime;
    EXPECT_EQ(yard.game.log().CountLevel(engine::LogLevel::Error), 0) << frameTime;
    EXPECT_NEAR(glm::length(yard.Flat(yard.player().position())), 0, 1e-3f) << frameTime;
  }
}

TEST(PlayerMotor, TheGroundDistanceKeepsTheLastAirborneMeasurementWhileGrounded) {
  for (const float frameTime : {1 / 60.0f, 1 / 30.0f}) {
    PlayerYard yard("[]", engine::Vector3(0, 2, 0));
    // Steps by hand because Settle uses its own fixed frame time and also waits for the fall to
    // die out, whereas this test needs the first grounded frame. The 120 frames allow 2 s at 1/60
    // and 4 s at 1/30 for the 2 m drop.
    for (int frame = 0; frame < 120 && !yard.motor().IsGrounded(); ++frame) {
      yard.game.test.Step(1, frameTime);
    }
    ASSERT_TRUE(yard.motor().IsGrounded()) << frameTime;
    const float landing = yard.motor().GroundDistance();
    // Measured while the ground-test sphere was still clear of the floor.
    EXPECT_GT(landing, yard.motor().GroundChecker().Radius) << frameTime;
    yard.input().SetAxis("Vertical", 1);
    yard.StepSeconds(1, frameTime);
    ASSERT_TRUE(yard.motor().IsGrounded()) << frameTime;
    // Compared exactly, without a tolerance, because the value is kept and not measured again:
    // even a tiny new measurement during the walk would show up here.
    EXPECT_EQ(yard.motor().GroundDistance(), landing) << frameTime;
    EXPECT_EQ(yard.animator().GetFloat("GroundDistance"), landing) << frameTime;
  }
}

TEST(PlayerJump, GroundStateReachesTheAnimatorEveryFrame) {
  // Starting 3 m up keeps the player airborne for the first two frames, with a distance still
  // above 2.5.
  PlayerYard yard("[]", engine::Vector3(0, 3, 0));
  yard.game.Step(2);
  EXPECT_FALSE(yard.animator().GetBool("IsGrounded"));
  EXPECT_NEAR(yard.animator().GetFloat("GroundDistance"), yard.motor().GroundDistance(), 1e-5f);
  EXPECT_GT(yard.animator().GetFloat("GroundDistance"), 2.5f);
  ASSERT_TRUE(yard.Settle());
  yard.game.Step();
  EXPECT_TRUE(yard.animator().GetBool("IsGrounded"));
}

// Hears the pick-up prompt event as the weapon HUD would.
class PromptListener : public engine::Component {
 public:
  // Keeps the name optional so that the tests can tell no name at all from an empty one. Of the
  // image only its presence is recorded.
  struct Raise {
    bool state;
    bool hasImage;
    std::optional<std::string> name;
  };
  void OnLoaded() override { VHUIActions::ShowItemPickUp.Add(this, &PromptListener::Show); }
  // The event is static and outlives the world of a single test, so the listener has to take
  // itself off or a later raise would call a destroyed component.
  void OnDestroyed() override { VHUIActions::ShowItemPickUp.Remove(this, &PromptListener::Show); }
  void Show(bool state, engine::AssetRef<engine::Sprite> image, std::optional<std::string> name) {
    raises.push_back({state, static_cast<bool>(image), std::move(name)});
  }
  std::vector<Raise> raises;
};

// A trigger box on `layer` round the player's feet, and a listener for the prompt.
struct PickUpSetup {
  PickUpSetup(PlayerYard& yard, const std::string& layer) {
    engine::SceneObject& object = yard.game.test.Create("Item", engine::Vector3(0, 0.5f, 0));
    // The lookup result is dereferenced unchecked, so `layer` must name a layer of the project.
    object.SetLayer(*ProjectOf(yard.game.world()).layers().Find(layer));
    object.AddComponent<engine::BoxCollider>().SetTrigger(true);
    // The world owns both objects; these pointers are good only as long as the yard that was
    // passed in.
    item = &object;
    listener = &yard.game.test.Create("HUD").AddComponent<PromptListener>();
  }
  engine::SceneObject* item;
  PromptListener* listener;
};

TEST(PlayerPickUp, WithoutShooterStayingShowsNothingButLeavingStillHidesThePrompt) {
  PlayerYard yard;
  ASSERT_TRUE(yard.Settle());
  PickUpSetup pickUp(yard, "ItemPickUp");
  yard.game.Step(5);
  EXPECT_TRUE(pickUp.listener->raises.empty());
  EXPECT_FALSE(yard.context().CurrentPickUpItem);

  yard.player().SetPosition({5, 0, 0});
  yard.game.Step(2);
  // Exactly one raise in total: the five frames inside the trigger add none, and leaving adds a
  // single hide. That hide carries an empty name, not a missing one.
  ASSERT_EQ(pickUp.listener->raises.size(), 1u);
  EXPECT_FALSE(pickUp.listener->raises[0].state);
  EXPECT_FALSE(pickUp.listener->raises[0].hasImage);
  EXPECT_EQ(pickUp.listener->raises[0].name, std::optional<std::string>(""));
}

TEST(PlayerPickUp, WithShooterEveryStayReportShowsThePromptAndSetsTheItem) {
  PlayerYard yard(R"(["Shooter"])");
  ASSERT_TRUE(yard.Settle());
  PickUpSetup pickUp(yard, "ItemPickUp");
  yard.game.Step(5);  // five physics steps in contact
  // Asks for four raises rather than five, which leaves room for one step without a report. More
  // than one is required because the prompt is raised again while the player stays.
  EXPECT_GE(pickUp.listener->raises.size(), 4u);
  for (const auto& raise : pickUp.listener->raises) {
    EXPECT_TRUE(raise.state);
    EXPECT_FALSE(raise.hasImage);  // an item without image or name components
    EXPECT_EQ(raise.name, std::nullopt);
  }
  EXPECT_EQ(yard.context().CurrentPickUpItem.Get(), pickUp.item);

  yard.player().SetPosition({5, 0, 0});
  yard.game.Step(2);
  // Leaving ends with a hide and also clears the current item, so nothing out of reach stays
  // selected.
  EXPECT_FALSE(pickUp.listener->raises.back().state);
  EXPECT_FALSE(yard.context().CurrentPickUpItem);
}

TEST(PlayerPickUp, TriggersOnOtherLayersAreIgnored) {
  PlayerYard yard(R"(["Shooter"])");
  ASSERT_TRUE(yard.Settle());
  // Shooter is on and the trigger is the same as before, so only the layer can explain the
  // silence. The player also leaves the box, which covers the hide raised on exit.
  PickUpSetup pickUp(yard, "Default");
  yard.game.Step(3);
  yard.player().SetPosition({5, 0, 0});
  yard.game.Step(2);
  EXPECT_TRUE(pickUp.listener->raises.empty());
  EXPECT_FALSE(yard.context().CurrentPickUpItem);
}

}  // namespace
}  // namespace player_test
