/*
 * Checks the brawler enemy at each of the shared frame times: how near it strikes and how often,
 * how it takes hits and dies, what the player's death signal does to it, and when its hit box is
 * on. Most timing rests on the brawler's DoUpdate flag, which is false while a strike runs, so
 * StrikeStarts finds strikes by watching for the flag to drop. The fixture lays the floor, builds
 * the navigation mesh over it and adds the score keeper before a test places the player and the
 * brawlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AIGrubble.h"
#include "enemies/CommonFunctions.h"
#include "enemies/Health.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/HealthItems.h"
#include "gameplay/SignalManager.h"
#include "tests/enemies/EnemyYard.h"
#include "tests/enemies/HumanoidEnemies.h"
#include "weapons/VHPickUpAmmo.h"

namespace enemy_test {
namespace {

constexpr float kStrike = 1.5f;  // seconds of one strike

// Game times, from now, at which the brawler starts a strike (its evaluation pauses).
std::vector<float> StrikeStarts(EnemyYard& yard, const AIGrubble& brawler, float seconds) {
  std::vector<float> starts;
  // If a strike is already running at the call, this starts out false and that strike is not
  // listed; the first entry is then the next one.
  bool evaluating = brawler.DoUpdate;
  // Counting from one frame makes `elapsed` the time at the end of the step it labels: with frames
  // of 0.02 s, a strike begun in the first step is listed at 0.02.
  for (float elapsed = yard.frameTime(); elapsed < seconds; elapsed += yard.frameTime()) {
    yard.Step();
    if (evaluating && !brawler.DoUpdate) {
      starts.push_back(elapsed);
    }
    evaluating = brawler.DoUpdate;
  }
  return starts;
}

// The game's brawler on a floor with a navigation mesh, a player body and a score keeper.
class BrawlerAt : public ::testing::TestWithParam<float> {
 protected:
  BrawlerAt() : yard(GetParam()) {
    // The floor has to exist before the mesh is built, since the mesh is made from what stands in
    // the yard.
    yard.Floor();
    yard.BuildNavMesh(kWalkable);
    score = &yard.test.Create("Score").AddComponent<GameManagerScore>();
  }

  // A brawler that stands where it is put: its agent has no speed.
  AIGrubble& StandingBrawler(const engine::Vector3& feet) {
    engine::SceneObject& body = yard.Spawn(kBrawler, feet);
    body.GetComponent<engine::NavAgent>()->speed = 0;
    return *body.GetComponent<AIGrubble>();
  }
  // The items lying in the yard: health crosses and ammunition, either of which a brawler drops.
  [[nodiscard]] std::vector<engine::SceneObject*> Drops() {
    std::vector<engine::SceneObject*> items;
    for (HealthItems* health : yard.world().FindAll<HealthItems>()) {
      items.push_back(&health->sceneObject());
    }
    for (auto* ammunition : yard.world().FindAll<Varnhold::ThirdPersonController::VHPickUpAmmo>()) {
      items.push_back(&ammunition->sceneObject());
    }
    return items;
  }
  [[nodiscard]] static std::string ClipOf(const AIGrubble& brawler) {
    // Gives an empty string when nothing is playing, so comparing the result with a path also
    // proves that the sound is running. The brawler must carry an AudioSource.
    const engine::AudioSource* source = brawler.sceneObject().GetComponent<engine::AudioSource>();
    return source->isPlaying() ? source->clip.path() : std::string();
  }
  [[nodiscard]] float frame() const { return GetParam(); }

  EnemyYard yard;
  GameManagerScore* score = nullptr;
};

struct Reach {
  float distance;  // metres from the brawler's root to the player's
  bool strikes;
};

TEST_P(BrawlerAt, StrikesEveryOneAndAHalfSecondsNearerThanJarakAndChasesAtJarak) {
  // With jarak set to 2, the pair shows that the comparison is strict: 1.9 m strikes, while
  // exactly 2.0 m still chases.
  for (const Reach& reach : {Reach{1.9f, true}, Reach{2.0f, false}}) {
    SCOPED_TRACE(reach.distance);
    // Each distance gets a yard of its own, so the player and brawler of the first case cannot
    // disturb the second.
    EnemyYard fresh(frame());
    fresh.Floor();
    fresh.BuildNavMesh(kWalkable);
    fresh.VisiblePlayer(engine::Vector3(0, 0, reach.distance));
    engine::SceneObject& body = fresh.Spawn(kBrawler, engine::Vector3(0));
    body.GetComponent<engine::NavAgent>()->speed = 0;
    AIGrubble& brawler = *body.GetComponent<AIGrubble>();
    brawler.jarak = 2;
    const std::vector<float> starts = StrikeStarts(fresh, brawler, 5);
    if (!reach.strikes) {
      EXPECT_TRUE(starts.empty());
      EXPECT_EQ(brawler.CurrentStates, AIGrubble::states::Chasing);
      EXPECT_TRUE(body.GetComponent<engine::Animator>()->GetBool("Walk"));
      continue;
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_LE(starts.front(), 2 * frame());
    // With frames of 0.02 s the expected gap is 1.52 s and anything from 1.5 to 1.54 s passes; the
    // extra 1e-4 absorbs float rounding in the summed times.
    for (std::size_t i = 1; i < starts.size(); ++i) {
      // A new strike starts in the first frame after the previous wait ends.
      EXPECT_NEAR(starts[i] - starts[i - 1], kStrike + frame(), frame() + 1e-4f);
    }
    EXPECT_TRUE(body.GetComponent<engine::Animator>()->GetBool("Attack"));
  }
}

TEST_P(BrawlerAt, ThreeHitsKillItOnceWithOneSoundOneScoreOneDropAndItGoesFiveSecondsLater) {
  yard.VisiblePlayer(engine::Vector3(0, 0, 12));
  AIGrubble& brawler = StandingBrawler(engine::Vector3(2, 0, 0));
  // The Ref turns false once the object is destroyed, whereas the plain reference `brawler` must
  // not be touched after that. The last check therefore goes through `body`.
  engine::Ref<engine::SceneObject> body(&brawler.sceneObject());
  yard.Step();
  ASSERT_FLOAT_EQ(brawler.sceneObject().GetComponent<Health>()->CurrrentHealth, 100);

  // The root, a forearm and the head: every collider of the body reaches the root's Health.
  const std::vector<std::string> struck{"", "Hips/Spine/Chest/RightUpperArm/RightLowerArm",
                                        "Hips/Spine/Chest/Neck/Head"};
  for (std::size_t hit = 0; hit < struck.size(); ++hit) {
    // An empty path stands for the root itself; the others are looked up from the root down.
    engine::Transform* part =
        struck[hit].empty() ? &brawler.transform() : brawler.transform().Find(struck[hit]);
    ASSERT_NE(part, nullptr) << struck[hit];
    Varnhold::CommonFunctions::ApplyDamage(part->sceneObject(), 40, part->position());
    EXPECT_EQ(yard.log().Count("Hit"), static_cast<int>(hit) + 1);
    EXPECT_EQ(ClipOf(brawler), "audio/hits/hit_body.wav");
  }
  // Three hits of 40 make 120 against a health of 100, yet the brawler counts as dead only after
  // the next step, not inside ApplyDamage.
  EXPECT_FALSE(brawler.dead());

  yard.Step();
  EXPECT_TRUE(brawler.dead());
  EXPECT_TRUE(ClipOf(brawler).starts_with("audio/deaths/death_enemy_"));
  // The award can be anything from 25 to 50, so the actual value is kept to show later that it is
  // not given twice.
  const int scored = score->Score();
  EXPECT_GE(scored, 25);
  EXPECT_LE(scored, 50);
  const std::vector<engine::SceneObject*> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_LT(glm::distance(drops.front()->transform().position(), brawler.transform().position()), 1e-4f);

  // A hit on the dead body must change nothing: the log stays at three "Hit" lines, and the score
  // and the single drop stay as they were.
  Varnhold::CommonFunctions::ApplyDamage(brawler.sceneObject(), 40, engine::Vector3(0));
  yard.StepSeconds(1);
  EXPECT_EQ(yard.log().Count("Hit"), 3);
  EXPECT_EQ(score->Score(), scored);
  EXPECT_EQ(Drops().size(), 1u);
  EXPECT_TRUE(body);
  // Together with the second stepped above this makes five seconds since the death: the body was
  // still there after one and must be gone now.
  yard.StepSeconds(4);
  EXPECT_FALSE(body);
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(BrawlerAt, ThePlayerDeadSignalStopsAChaserAtOnceButAStrikeFinishesAndStrikesOn) {
  yard.VisiblePlayer(engine::Vector3(0, 0, 1));
  AIGrubble& striker = StandingBrawler(engine::Vector3(0));
  AIGrubble& chaser = StandingBrawler(engine::Vector3(8, 0, 0));
  // The signal has to arrive in the middle of a strike, so the test first waits, for at most a
  // second, until one has begun.
  yard.StepUntil([&] { return !striker.DoUpdate; }, 1);
  ASSERT_FALSE(striker.DoUpdate);
  yard.StepSeconds(0.5f);
  ASSERT_EQ(chaser.CurrentStates, AIGrubble::states::Chasing);

  SignalManager::PlayerDeadSignal.Raise();
  const engine::Animator& chaserAnimation = *chaser.sceneObject().GetComponent<engine::Animator>();
  EXPECT_FALSE(chaser.DoUpdate);
  EXPECT_TRUE(chaserAnimation.GetBool("Idle"));
  EXPECT_FALSE(chaserAnimation.GetBool("Walk"));
  EXPECT_TRUE(chaser.sceneObject().GetComponent<engine::NavAgent>()->halted);

  // The striker's wait ends about a second later; from then on it strikes as before.
  const std::vector<float> starts = StrikeStarts(yard, striker, 4);
  ASSERT_GE(starts.size(), 2u);
  // Half a second of the 1.5 s strike had passed before the signal, so the next one is due about
  // 1.0 s into this window.
  EXPECT_NEAR(starts[0], kStrike - 0.5f, 3 * frame());
  EXPECT_NEAR(starts[1] - starts[0], kStrike + frame(), frame() + 1e-4f);
  // Four more seconds have passed, so nothing has set the stopped chaser going again.
  EXPECT_FALSE(chaser.DoUpdate);
  EXPECT_TRUE(chaserAnimation.GetBool("Idle"));
}

TEST_P(BrawlerAt, TheHitBoxIsOnOnlyBetweenItsStrikeEventsAndSwitchesOnWithoutASound) {
  yard.VisiblePlayer(engine::Vector3(0, 0, 1));
  AIGrubble& brawler = StandingBrawler(engine::Vector3(0));
  ASSERT_TRUE(brawler.hitbox);
  yard.Step();
  EXPECT_FALSE(brawler.hitbox->enabled());
  bool wasOn = false;
  // The box is on for only part of a strike, so the lambda remembers the first frame in which it
  // was seen on, which also ends the stepping.
  yard.StepUntil([&] { return wasOn = wasOn || brawler.hitbox->enabled(); }, kStrike);
  EXPECT_TRUE(wasOn);
  yard.StepSeconds(0.5f);
  EXPECT_FALSE(brawler.hitbox->enabled());

  // Calls the handler directly with the sounds emptied: the box must still be switched on when
  // there is no sound to play.
  brawler.attackSound.clear();
  brawler.HitBoxActive();
  EXPECT_TRUE(brawler.hitbox->enabled());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, BrawlerAt, ::testing::ValuesIn(gameplay_test::kFrameTimes));

}  // namespace
}  // namespace enemy_test
