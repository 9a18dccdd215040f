/*
 * Checks that a spawner adds enemies at a fixed interval up to its maximum, frees a slot when one
 * of its own dies and ignores deaths while disabled. Each test gets a spawner from the fixture,
 * steps game time and reads the spawner's list of active enemies, in places together with the
 * world's spawn counts. The template behind it either carries a Health of its own or only a state
 * machine with data, in which case the spawned copy has to be given one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "enemies/BaseStateMachine.h"
#include "enemies/EnemySpawn.h"
#include "enemies/Health.h"
#include "enemies/TrainingDummy.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "gameplay/SpawnCounts.h"
#include "tests/enemies/HuskYard.h"

namespace enemy_test {
namespace {

// A spawner at a point, with a small damageable template of its own.
class Spawning : public ::testing::TestWithParam<float> {
 protected:
  Spawning() : yard(GetParam()) {}

  engine::AssetRef<engine::SceneObject> Template(bool withHealth) {
    engine::SceneObject& grunt = yard.shelf.CreateObject(withHealth ? "Grunt" : "Machine Grunt");
    if (withHealth) {
      grunt.AddComponent<Health>().CurrrentHealth = 10;
      grunt.AddComponent<TrainingDummy>();
    } else {
      const std::string data = "data/enemies/husk/HuskData.json";
      grunt.AddComponent<BaseStateMachine>().Data = {engine::AssetsOf(yard.world()).Load<AIData>(data), data};
    }
    // The deleter does nothing because the object belongs to the shelf that created it; this
    // pointer must not free it.
    return {std::shared_ptr<engine::SceneObject>(&grunt, [](engine::SceneObject*) {}),
            "templates/Grunt.json"};
  }

  EnemySpawn& Spawner(float interval, int maximum, bool withHealth = true) {
    engine::SceneObject& point = yard.test.Create("Spawn Point", engine::Vector3(3, 0, 4));
    engine::SceneObject& object = yard.test.Create("Enemy Spawner");
    // The object stays inactive until the spawner has its template, interval, maximum and point,
    // so that it starts with all of them in place.
    object.SetActive(false);
    EnemySpawn& spawner = object.AddComponent<EnemySpawn>();
    spawner.enemyPrefabs = {Template(withHealth)};
    spawner.spawnInterval = interval;
    spawner.maxEnemies = maximum;
    spawner.spawnPoint = point;
    object.SetActive(true);
    return spawner;
  }

  static void Kill(const engine::Ref<engine::SceneObject>& enemy) {
    // Damage equal to the health that is left kills whatever the amount. The enemy must have a
    // Health, and the tests step once afterwards before they read the list.
    Health& health = *enemy->GetComponent<Health>();
    health.ApplyDamage(health.CurrrentHealth);
  }

  // Steps until just before and just after `seconds` from now; the counts seen at both.
  std::pair<std::size_t, std::size_t> AroundSecondsFromNow(const EnemySpawn& spawner, float seconds) {
    const double until = yard.world().clock().time() + seconds;
    // Stops when one more step would reach `until`, with 1e-4 s of slack for rounding. With frames
    // of 0.1 s and a target of 5 s it halts at 4.9; the two steps below then end at 5.1, just past
    // the target.
    while (yard.world().clock().time() + yard.frameTime() < until - 1e-4) {
      yard.Step();
    }
    const std::size_t before = spawner.activeEnemies().size();
    yard.Step(2);
    return {before, spawner.activeEnemies().size()};
  }

  HuskYard yard;
};

TEST_P(Spawning, TheFirstEnemyComesOneFullIntervalAfterTheStartAtTheSpawnPoint) {
  EnemySpawn& spawner = Spawner(5, 10);
  const auto [before, after] = AroundSecondsFromNow(spawner, 5);
  EXPECT_EQ(before, 0u);
  ASSERT_EQ(after, 1u);
  const engine::SceneObject& enemy = *spawner.activeEnemies().front();
  EXPECT_EQ(enemy.transform().position(), engine::Vector3(3, 0, 4));
  EXPECT_EQ(enemy.transform().parent(), nullptr);
  EXPECT_EQ(yard.world().System<SpawnCounts>().enemiesSpawned(), 1);
}

TEST_P(Spawning, AtTheMaximumNoneIsAddedAndADeathFreesOneSlotForTheNextInterval) {
  EnemySpawn& spawner = Spawner(0.5f, 10);
  // Ten enemies at half-second intervals take five seconds; the two left over would show an
  // eleventh.
  yard.StepSeconds(7);
  ASSERT_EQ(spawner.activeEnemies().size(), 10u);
  EXPECT_EQ(yard.world().System<SpawnCounts>().enemiesSpawned(), 10);

  // Half an interval in, one of them dies: its place frees at once and fills at the next interval.
  const double phase = std::fmod(yard.world().clock().time(), 0.5);
  // `phase` is how far the clock is into the current half second, so this ends a quarter second
  // past a boundary: from 7.1 the phase is 0.1 and the step of 0.65 leads to 7.75.
  yard.StepSeconds(static_cast<float>(0.75 - phase));
  Kill(spawner.activeEnemies()[3]);
  yard.Step();
  EXPECT_EQ(spawner.activeEnemies().size(), 9u);
  EXPECT_EQ(yard.world().System<SpawnCounts>().enemiesKilled(), 1);
  // One frame of the remaining quarter second went by in the step after the kill, so it is taken
  // off to aim at the next interval.
  const auto [before, after] = AroundSecondsFromNow(spawner, 0.25f - yard.frameTime());
  EXPECT_EQ(before, 9u);
  EXPECT_EQ(after, 10u);
  yard.StepSeconds(3);
  EXPECT_EQ(spawner.activeEnemies().size(), 10u);
}

TEST_P(Spawning, ATemplateWithoutHealthGetsOneThatItsMachineStartsAtTheDataHealth) {
  EnemySpawn& spawner = Spawner(1, 3, /*withHealth*/ false);
  yard.StepSeconds(1.1f);
  ASSERT_EQ(spawner.activeEnemies().size(), 1u);
  Health* added = spawner.activeEnemies().front()->GetComponent<Health>();
  ASSERT_NE(added, nullptr);
  EXPECT_FLOAT_EQ(added->maxHealth(), 60);
  EXPECT_FALSE(added->isDead());
  // Killing through the added Health must empty the list, which shows that the spawner hears it
  // just as it hears one from the template.
  Kill(spawner.activeEnemies().front());
  yard.Step();
  EXPECT_TRUE(spawner.activeEnemies().empty());
}

TEST_P(Spawning, ADisabledSpawnerHearsNoDeathsAndOthersDeathsAreNotItsOwn) {
  EnemySpawn& spawner = Spawner(1, 5);
  // Spawns fall due at 1 and 2 s, so two enemies are out and the third is most of a second away.
  yard.StepSeconds(2.1f);
  ASSERT_EQ(spawner.activeEnemies().size(), 2u);

  spawner.SetEnabled(false);
  // This death goes unheard, so the dead enemy keeps its place in the list and index 1 below is
  // still the living one.
  Kill(spawner.activeEnemies()[0]);
  yard.Step();
  EXPECT_EQ(spawner.activeEnemies().size(), 2u) << "not listening while disabled";

  spawner.SetEnabled(true);
  // Its death is heard by a listening spawner but must not shorten the list, as the spawner never
  // made it.
  engine::SceneObject& stranger = yard.test.Create("Stranger");
  stranger.AddComponent<Health>().CurrrentHealth = 5;
  yard.Step();
  stranger.GetComponent<Health>()->ApplyDamage(5);
  yard.Step();
  EXPECT_EQ(spawner.activeEnemies().size(), 2u);
  Kill(spawner.activeEnemies()[1]);
  yard.Step();
  EXPECT_EQ(spawner.activeEnemies().size(), 1u);
}

TEST_P(Spawning, WithoutTemplatesItSaysSoAndSpawnsNothing) {
  EnemySpawn& spawner = Spawner(1, 5);
  spawner.enemyPrefabs.clear();
  // Switching the object off and on activates the spawner again, now with its template list empty
  // and before any step has run.
  spawner.sceneObject().SetActive(false);
  spawner.sceneObject().SetActive(true);
  yard.StepSeconds(3);
  EXPECT_TRUE(spawner.activeEnemies().empty());
  EXPECT_TRUE(yard.log().Contains("EnemySpawn on Enemy Spawner needs enemyPrefabs"));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Spawning, ::testing::ValuesIn(gameplay_test::kFrameTimes));

}  // namespace
}  // namespace enemy_test
