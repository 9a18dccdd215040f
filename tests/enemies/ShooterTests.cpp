#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/AIShooter.h"
#include "enemies/CommonFunctions.h"
#include "enemies/Health.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBone.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/SignalManager.h"
#include "tests/enemies/EnemyYard.h"

namespace enemy_test {
namespace {

using engine::Vector3;

// The shooter template at the origin facing +z on a wide floor, the player in front of it, and a
// stand-in projectile whose copies are the shots.
class ShooterTest : public ::testing::TestWithParam<float> {
 protected:
  // No frame is stepped here, so a test can still swap the projectile, set the dropped items or
  // add listeners before the shooter's first frame. The floor is laid before the navigation mesh
  // is built over it.
  ShooterTest() : yard(GetParam()) {
    yard.Floor();
    player = &yard.Player(Vector3(0, 0, 15));
    object = &yard.Spawn("enemies/Shooter.json", Vector3(0));
    shooter = object->GetComponent<AIShooter>();
    animator = object->GetComponent<engine::Animator>();
    agent = object->GetComponent<engine::NavAgent>();
    shot = yard.StandIn("Shot");
    shooter->bulletPrefab = shot;
    EXPECT_TRUE(yard.BuildNavMesh());
  }

  // Puts the player `distance` metres straight ahead of where the shooter stands now.
  void PlayerAt(float distance) {
    // The shooter's position is read anew on each call because it may have run since the last one.
    // The offset is along world z, so it is straight ahead only while the shooter still faces +z.
    const Vector3 shooterAt = object->transform().position();
    player->transform().SetPosition(Vector3(shooterAt.x, 0, shooterAt.z + distance));
  }
  [[nodiscard]] int Shots() { return static_cast<int>(yard.CopiesOf(shot).size()); }
  [[nodiscard]] double Now() { return yard.world().clock().time(); }
  // Steps until one more shot has been fired; the game time it was fired at, or -1.
  double NextShot(float within) {
    // Counting before stepping keeps earlier shots out of the answer. Callers check for a time
    // above 0, which tells a real shot from the -1 of a timeout.
    const int before = Shots();
    yard.StepUntil([&] { return Shots() > before; }, within);
    return Shots() > before ? Now() : -1;
  }
  [[nodiscard]] bool InState(const char* name) const {
    // A state that is still being blended into counts as well, so a check passes from the first
    // frame of the transition and does not have to wait for the blend to end.
    return animator->GetCurrentStateInfo(0).IsName(name) ||
           (animator->IsTransitioning(0) && animator->GetNextStateInfo(0).IsName(name));
  }

  EnemyYard yard;
  PlayerHealth* player = nullptr;
  engine::SceneObject* object = nullptr;
  AIShooter* shooter = nullptr;
  engine::Animator* animator = nullptr;
  engine::NavAgent* agent = nullptr;
  engine::AssetRef<engine::SceneObject> shot;
};

TEST_P(ShooterTest, RunsAtFifteenHaltsAtNineAndFiresOneProjectileHalfASecondLater) {
  yard.StepSeconds(0.5f);
  EXPECT_TRUE(animator->GetBool("isRunning"));
  EXPECT_FALSE(agent->halted);
  EXPECT_GT(object->transform().position().z, 0.3f) << "it runs toward the player";
  EXPECT_EQ(Shots(), 0);

  // The shooter has run forward by now, so these 9 metres are counted from its new position, not
  // from the origin.
  PlayerAt(9);
  yard.Step();
  // The time is taken after the frame in which the shooter halts, so the aim is measured from that
  // frame. With frames of 1/60 s the shot may come between about 0.483 and 0.517 s later.
  const double halted = Now();
  EXPECT_FALSE(animator->GetBool("isRunning"));
  EXPECT_TRUE(agent->halted);
  EXPECT_TRUE(shooter->IsAiming());

  const double fired = NextShot(1);
  ASSERT_GT(fired, 0);
  EXPECT_NEAR(fired - halted, 0.5, yard.frameTime() + 1e-4);
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(shooter->CurrentAmmo(), 9);
  EXPECT_TRUE(InState("Shot")) << "the Shoot trigger starts the shot clip";
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(ShooterTest, ItsOwnProjectileFliesAtThePlayerAndHurtsIt) {
  const std::string bullet = "templates/enemies/ShooterBullet.json";
  shooter->bulletPrefab = {engine::AssetsOf(yard.world()).Load<engine::SceneObject>(bullet), bullet};
  yard.Step();
  ASSERT_FLOAT_EQ(player->currentHealth, 100);
  PlayerAt(9);
  // The limit of 1.5 s has to cover the half second of aim and the flight over 9 metres.
  yard.StepUntil([&] { return player->currentHealth < 100; }, 1.5f);
  EXPECT_FLOAT_EQ(player->currentHealth, 90) << "one projectile, the shooter's data's damage";
  yard.Step(2);
  // The whole world is searched for a playing source, since the sound must not depend on the
  // projectile still existing.
  const std::vector<engine::AudioSource*> sources = yard.world().FindAll<engine::AudioSource>();
  EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [](const engine::AudioSource* source) {
    return source->isPlaying() && source->clip.path() == "audio/hits/hit_player.wav";
  })) << "the hit is heard from where it struck after the projectile has gone";
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(ShooterTest, TenShotsThenReloadForTwoSecondsAndTheNextShotHalfASecondAfterIt) {
  PlayerAt(6);
  std::vector<double> shots;
  for (int i = 0; i < 11; ++i) {
    // The 4 s limit leaves room for the longest gap expected, the 2.5 s across the reload.
    shots.push_back(NextShot(4));
    ASSERT_GT(shots.back(), 0) << "shot " << i + 1;
    // Index 9 is the tenth shot, the one that empties the magazine; the eleventh then shows that
    // the reload refilled it.
    if (i == 9) {
      EXPECT_EQ(shooter->CurrentAmmo(), 0);
      yard.Step(2);
      EXPECT_TRUE(shooter->IsReloading());
      // Once the shot clip has begun, the reload clip takes over.
      yard.StepUntil([&] { return InState("Reload"); }, 0.5f);
      EXPECT_TRUE(InState("Reload"));
    }
  }
  // Nine gaps lie between the first ten shots, each about 0.78 s. The gap before the eleventh
  // contains the reload and is checked separately.
  for (int i = 1; i < 10; ++i) {
    // Half a second of aim after the shot clip has called FinishTargeting at its end.
    EXPECT_NEAR(shots[i] - shots[i - 1], 0.5 + 0.28, 3 * yard.frameTime()) << "shot " << i + 1;
  }
  // The reload and the new aim add up to 2.5 s. The 0.28 s of the shot clip does not come on top,
  // because the reload does not wait for that clip to end.
  EXPECT_NEAR(shots[10] - shots[9], 2 + 0.5, 2 * yard.frameTime() + 1e-4);
  EXPECT_EQ(shooter->CurrentAmmo(), 9) << "refilled to ten, one spent";
  EXPECT_FALSE(shooter->IsReloading());
}

TEST_P(ShooterTest, WithoutTheShotClipsEventItFiresOncePerApproach) {
  // With the animator off, the shot clip cannot call FinishTargeting, so nothing ends the aim
  // after the first shot. At the usual 0.78 s between shots, the 3 s below would otherwise hold
  // three more.
  animator->SetEnabled(false);
  PlayerAt(9);
  ASSERT_GT(NextShot(1), 0);
  yard.StepSeconds(3);
  EXPECT_EQ(Shots(), 1) << "the aim flag is never released while the player stays";

  // One frame with the player out at 12 metres clears the aim, and that is what permits a second
  // shot on the return.
  PlayerAt(12);
  yard.Step();
  EXPECT_FALSE(shooter->IsAiming());
  PlayerAt(9);
  // This time is read before the frame that notices the player's return, so the expected gap is
  // one frame longer than the half second, give or take another frame.
  const double back = Now();
  const double fired = NextShot(1);
  ASSERT_GT(fired, 0);
  EXPECT_NEAR(fired - back, 0.5 + yard.frameTime(), yard.frameTime() + 1e-4);
  EXPECT_EQ(Shots(), 2);
}

TEST_P(ShooterTest, PlayerDeadSignalIdlesTheShooterForOneFrameOnly) {
  yard.Step();
  // The flags are read without a step in between, so the shooter must react inside Raise itself.
  // The player's health is untouched, which is why the next frame sets the shooter running again.
  SignalManager::PlayerDeadSignal.Raise();
  EXPECT_TRUE(animator->GetBool("Idle"));
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_FALSE(animator->GetBool("Attack"));
  EXPECT_TRUE(agent->halted);
  yard.Step();
  EXPECT_FALSE(agent->halted) << "the next frame it runs at the player again";
  EXPECT_TRUE(animator->GetBool("isRunning"));
}

TEST_P(ShooterTest, OnceThePlayerIsDeadTheShooterStaysHaltedAndFiresNoMore) {
  PlayerAt(9);
  ASSERT_GT(NextShot(1), 0);
  yard.StepSeconds(0.3f);  // the next aim is under way
  player->currentHealth = 0;
  yard.Step();
  ASSERT_TRUE(player->isDead());
  // Shots are counted after the frame in which the player died, so only later ones would fail the
  // test.
  const int before = Shots();
  const Vector3 standing = object->transform().position();
  PlayerAt(15);  // even out of firing distance it does not run after the body
  yard.StepSeconds(3);
  EXPECT_EQ(Shots(), before);
  EXPECT_LT(glm::distance(object->transform().position(), standing), 0.1f);
  EXPECT_FALSE(animator->GetBool("isRunning"));
}

// Heading of a bone against the shooter's own heading, degrees.
float Yaw(const engine::Transform& bone, const engine::Transform& root) {
  // Dropping y leaves pitch out, so a bone that merely nods reads as no turn, and the absolute
  // value treats left and right alike.
  const Vector3 forward = bone.forward();
  return std::abs(
      engine::math::SignedAngle(root.forward(), Vector3(forward.x, 0, forward.z), engine::math::kUp));
}

TEST_P(ShooterTest, InsideMinDistanceNeitherHeadNorBodyTurnsAndAfterwardsOnlyTheHeadDoes) {
  // The look-at point three metres to the right of the player, so that a look shows as a turn.
  shooter->X = 3;
  const engine::Transform& head = *animator->FindBone(engine::HumanoidBone::Head);
  const engine::Transform& chest = *animator->FindBone(engine::HumanoidBone::Chest);
  const engine::Transform& root = object->transform();
  const auto lookAt = [&](float distance) {
    PlayerAt(distance);
    yard.StepSeconds(0.5f);
  };
  // A full look at a point 5 metres ahead and 3 to the side would be atan(3/5), about 31 degrees;
  // the limits only ask for a clear part of that.
  lookAt(5);
  EXPECT_GT(Yaw(head, root), 10);
  EXPECT_GT(Yaw(chest, root), 3);

  // Coming this close sets bodyWeight to 0, and it stays there. That is why the chest keeps still
  // when the player is back at 5 metres while the head turns again.
  lookAt(1.5f);
  EXPECT_LT(Yaw(head, root), 0.5f);
  EXPECT_LT(Yaw(chest, root), 0.5f);
  EXPECT_EQ(shooter->bodyWeight, 0);

  lookAt(5);
  EXPECT_GT(Yaw(head, root), 10) << "the head looks again";
  EXPECT_LT(Yaw(chest, root), 0.5f) << "the body never again";
}

TEST_P(ShooterTest, KilledByBulletsItScoresOnceDropsOneItemAndIsRemovedFiveSecondsLater) {
  auto& keeper = yard.test.Create("Score").AddComponent<GameManagerScore>();
  const engine::AssetRef<engine::SceneObject> item = yard.StandIn("Item");
  // With a single entry in the list the dropped item is known beforehand, whichever way one is
  // picked.
  shooter->dropItems = {item};
  int deaths = 0;
  shooter->ondead.AddListener([&] { ++deaths; });
  yard.Step();
  Health& health = *object->GetComponent<Health>();
  ASSERT_FLOAT_EQ(health.CurrrentHealth, 100) << "started from the data's health";
  EXPECT_FLOAT_EQ(health.maxHealth(), 100);

  // Bullets reach the shooter through any of its limbs.
  engine::SceneObject& limb = animator->FindBone(engine::HumanoidBone::Head)->sceneObject();
  const auto hit = [&](float damage) { Varnhold::CommonFunctions::ApplyDamage(limb, damage, Vector3(0)); };
  // The first hit takes 100 to 40, and the second is more than what is left, so exactly two hits
  // are needed to kill.
  hit(60);
  EXPECT_EQ(yard.log().Count("Hit"), 1);
  EXPECT_FLOAT_EQ(health.CurrrentHealth, 40);
  hit(60);
  yard.Step();
  ASSERT_TRUE(shooter->IsDead());
  // The score for a kill may be anything from 25 to 50, so the value is kept to show later that
  // further hits add nothing to it.
  const int score = keeper.Score();
  EXPECT_GE(score, 25);
  EXPECT_LE(score, 50);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(animator->enabled()) << "the template hands the body to its ragdoll";
  EXPECT_FALSE(limb.GetComponent<engine::Rigidbody>()->kinematic());
  ASSERT_EQ(yard.CopiesOf(item).size(), 1u);
  EXPECT_EQ(yard.CopiesOf(item)[0]->transform().position(), object->transform().position());

  // The shooter is destroyed before the test ends. A Ref turns false when that happens, whereas
  // the plain pointer would dangle.
  const engine::Ref<engine::SceneObject> body(object);
  for (int i = 0; i < 5; ++i) {
    hit(60);
  }
  // Together with the 0.3 s below this reaches 5.1 s, so the two checks lie on either side of the
  // removal at 5 s.
  yard.StepSeconds(4.8f);
  EXPECT_TRUE(body) << "still there before 5 s";
  EXPECT_EQ(yard.log().Count("Hit"), 2) << "hits after death are ignored";
  EXPECT_EQ(keeper.Score(), score);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(yard.CopiesOf(item).size(), 1u);
  yard.StepSeconds(0.3f);
  EXPECT_FALSE(body) << "removed 5 s after its death";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ShooterTest, ::testing::ValuesIn(gameplay_test::kFrameTimes));

TEST(ShooterFire, ProjectilesLeaveWithinTwoDegreesOfTheMuzzleAboutEachAxis) {
  EnemyYard yard;
  engine::SceneObject& object = yard.Spawn("enemies/Shooter.json", Vector3(0));
  auto& shooter = *object.GetComponent<AIShooter>();
  shooter.bulletPrefab = yard.StandIn("Shot");
  yard.Step();
  engine::Transform& muzzle = *shooter.bulletSpawn;
  // A muzzle turned away from the world axes shows that the spread follows the muzzle's own axes.
  muzzle.SetRotation(engine::math::Euler(10, 30, 0));
  constexpr int kShots = 400;
  for (int i = 0; i < kShots; ++i) {
    // Calling Fire directly passes over the aim and the reload, so the ammunition simply runs
    // below zero: 10 - 400 = -390.
    shooter.Fire();
  }
  const std::vector<engine::SceneObject*> shots = yard.CopiesOf(shooter.bulletPrefab);
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(kShots));
  float widest[2] = {0, 0};
  for (engine::SceneObject* copy : shots) {
    EXPECT_EQ(copy->transform().position(), muzzle.position());
    // The spread as the muzzle sees it: up-down about its x axis, left-right about its y axis.
    const Vector3 local = glm::inverse(muzzle.rotation()) * copy->transform().forward();
    // A turn about x by 2 degrees tips the forward vector to a y of about -0.035, and the negated
    // arcsine gives the 2 degrees back.
    const float aboutX = glm::degrees(std::asin(-local.y));
    const float aboutY = glm::degrees(std::atan2(local.x, local.z));
    EXPECT_LE(std::abs(aboutX), 2.0f + 1e-3f);
    EXPECT_LE(std::abs(aboutY), 2.0f + 1e-3f);
    widest[0] = std::max(widest[0], std::abs(aboutX));
    widest[1] = std::max(widest[1], std::abs(aboutY));
    EXPECT_EQ(copy->transform().parent(), nullptr);
  }
  // If directions are spread evenly over 2 degrees either way, 400 shots all staying within 1.8
  // has a chance of 0.9 to the power 400, so the check does not fail by luck.
  EXPECT_GT(widest[0], 1.8f) << "the spread is used to its width";
  EXPECT_GT(widest[1], 1.8f);
  EXPECT_EQ(shooter.CurrentAmmo(), 10 - kShots);
}

}  // namespace
}  // namespace enemy_test
