/*
 * Loads the stress scene and checks that it stays as heavy as it is meant to be. One test counts
 * its enemies by component type right after loading; the other lets the fight build up and then
 * measures projectiles, distances, spent cases and hit effects. The fixture loads the scene and
 * finds the player before either test starts, and its counting helpers search the live scene on
 * each call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "enemies/AI.h"
#include "enemies/AIEnemy.h"
#include "enemies/AIGrubble.h"
#include "enemies/AIShooter.h"
#include "enemies/BaseStateMachine.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/PlayerHealth.h"
#include "tests/support/TestWorld.h"
#include "weapons/HeldTrigger.h"
#include "weapons/HitImpact.h"

namespace scenes_test {
namespace {

constexpr float kFrameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f};
constexpr float kSettleSeconds = 6;   // the crowd closes in; cases and effects reach their number
constexpr float kCountedSeconds = 4;  // a reload and more of every shooter

// The stress scene as the game starts it with `--scene StressTest`.
class StressSceneAt : public ::testing::TestWithParam<float> {
 protected:
  StressSceneAt() {
    varnhold_app::RegisterCatalogue(world());
    varnhold_app::InstallPlatform(world());
    world().System<engine::SceneSwitcher>().LoadScene("StressTest");
    world().Step(0);  // the switch happens at the end of a frame
    // Looked up after the switch, since the player does not exist before it. The result may be
    // null, which the crowd test checks before using it.
    player = world().FindFirst<PlayerHealth>();
  }

  engine::World& world() { return test.world(); }

  template <typename T>
  [[nodiscard]] std::size_t CountOf() {
    return world().FindAll<T>().size();
  }

  // Matches the end of the name, so "Rifle Spent Case" counts for the suffix "Spent Case" whatever
  // stands before it.
  template <typename T>
  [[nodiscard]] std::size_t CountNamed(std::string_view suffix) {
    const std::vector<T*> all = world().template FindAll<T>();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [suffix](const T* each) {
      return each->sceneObject().name().ends_with(suffix);
    }));
  }

  // Metres from the player to each enemy that fights hand to hand, on average.
  [[nodiscard]] float MeanMeleeDistance() {
    // Gathers four unrelated uses of a common base so that one loop can measure them. AIShooter is
    // left out because shooters keep their distance and would blur the mean. At least one melee
    // enemy must exist, or the division is 0 by 0.
    std::vector<const engine::Component*> melee;
    AddAll<AI>(melee);
    AddAll<AIGrubble>(melee);
    AddAll<AIEnemy>(melee);
    AddAll<BaseStateMachine>(melee);
    float sum = 0;
    for (const engine::Component* each : melee) {
      sum += glm::distance(each->transform().position(), player->transform().position());
    }
    return sum / static_cast<float>(melee.size());
  }

  engine::testing::TestWorld test;
  PlayerHealth* player = nullptr;

 private:
  template <typename T>
  void AddAll(std::vector<const engine::Component*>& found) {
    for (const T* each : world().FindAll<T>()) {
      found.push_back(each);
    }
  }
};

TEST_P(StressSceneAt, HoldsFiftyEnemiesOfEveryKindAndTenRiflesOnTheFiringLine) {
  // The five kinds add up to fifty: 12 + 10 + 12 + 8 + 8. The ten triggers are counted apart from
  // them.
  EXPECT_EQ(CountOf<AI>(), 12u);
  EXPECT_EQ(CountOf<AIGrubble>(), 10u);
  EXPECT_EQ(CountOf<AIShooter>(), 12u);
  EXPECT_EQ(CountOf<AIEnemy>(), 8u);
  EXPECT_EQ(CountOf<BaseStateMachine>(), 8u);
  EXPECT_EQ(CountOf<HeldTrigger>(), 10u);
}

TEST_P(StressSceneAt, TheCrowdClosesInOnAPlayerWhoOutlastsItAmidShotsCasesAndImpacts) {
  ASSERT_NE(player, nullptr);
  // Must be taken before the first step, as the later check wants the crowd at less than half this
  // distance.
  const float startDistance = MeanMeleeDistance();
  test.StepSeconds(kSettleSeconds, GetParam());
  // The shooters fire and reload in step, so the projectiles in the air are counted throughout.
  double projectiles = 0;
  // About 120 frames at 1/30 s and 240 at 1/60 s. The cast drops a fraction, but the mean below
  // divides by the same count, so it stays right at both rates.
  const int frames = static_cast<int>(kCountedSeconds / GetParam());
  for (int frame = 0; frame < frames; ++frame) {
    test.Step(1, GetParam());
    projectiles += static_cast<double>(CountOf<HitImpact>());
  }
  // A mean over the frames, because a single look could fall into a shared reload and find hardly
  // a projectile.
  EXPECT_GE(projectiles / frames, 20);
  EXPECT_LT(MeanMeleeDistance(), startDistance / 2);
  // The player must have been hurt yet still live: otherwise the fight did not reach them or ended
  // before the counts were taken.
  EXPECT_LT(player->currentHealth, player->maxHealth);
  EXPECT_FALSE(player->isDead());
  EXPECT_GE(CountNamed<engine::Rigidbody>("Spent Case"), 300u);
  EXPECT_GE(CountNamed<engine::ParticleSystem>("Hit"), 200u);
  for (const engine::LogLine& line : test.log().Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StressSceneAt, ::testing::ValuesIn(kFrameTimes),
                         [](const ::testing::TestParamInfo<float>& frameTime) {
                           return std::string(frameTime.param > 0.02f ? "At30" : "At60");
                         });

}  // namespace
}  // namespace scenes_test
