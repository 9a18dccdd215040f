/*
 * Moves a player in and out of an enemy's trigger box and checks what each entry does to health,
 * hurt overlay and sound. The player starts at the origin, outside the box, and a blow is dealt on
 * entering it, so a test that wants a second blow has to step the player out first. The hit box
 * reads its damage from shared data and acts on an object tagged as the player whose health has
 * not run out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/AIData.h"
#include "enemies/HitBox.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "gameplay/HurtUI.h"
#include "gameplay/PlayerHealth.h"
#include "tests/gameplay/GameplayYard.h"

namespace enemy_test {
namespace {

// An enemy's fist: a trigger with a hit box of 15 damage and a sound, 2 m from a player at full
// health, with the hurt overlay in the scene.
class Blows : public ::testing::Test {
 protected:
  Blows() {
    engine::RegisterAudio(yard.world());
    yard.Floor();
    player = &yard.Player();
    hurt = &yard.Overlay<HurtUI>("Hurt");
    engine::SceneObject& fist = yard.TriggerBox("Fist", engine::Vector3(0, 1, 2));
    source = &fist.AddComponent<engine::AudioSource>();
    hitBox = &fist.AddComponent<HitBox>();
    auto data = std::make_shared<AIData>();
    data->Damage = 15;
    hitBox->Data = engine::AssetRef<AIData>(data, "data/enemies/Fist.json");
    const std::string sound = "audio/hits/hit_player.wav";
    hitBox->soundHit = engine::AssetRef<engine::AudioClip>(
        engine::AssetsOf(yard.world()).Load<engine::AudioClip>(sound), sound);
    yard.Step();
  }

  void Enter() {
    // The fist's box is centred 1 m above this spot, so the standing body reaches into it. Setting
    // the position reports nothing by itself; the steps that follow let the physics notice the
    // overlap.
    player->transform().SetPosition(engine::Vector3(0, 0, 2));
    yard.Step(2);
  }
  void Leave() {
    player->transform().SetPosition(engine::Vector3(0));
    yard.Step(2);
  }

  gameplay_test::GameplayYard yard;
  PlayerHealth* player = nullptr;
  HurtUI* hurt = nullptr;
  engine::AudioSource* source = nullptr;
  HitBox* hitBox = nullptr;
};

TEST_F(Blows, EachEntryOfThePlayerIsOneBlowButTheRunningOverlayIsNotRestarted) {
  Enter();
  EXPECT_FLOAT_EQ(player->currentHealth, 85);
  EXPECT_TRUE(hurt->fading());
  EXPECT_EQ(source->oneShots().size(), 1u);
  Leave();
  Enter();
  EXPECT_FLOAT_EQ(player->currentHealth, 70);
  // Both blows within the first flash: it ends about 0.6 s after the first, as one flash would.
  const float sinceFirst = 4 * yard.frameTime() + yard.StepUntil([&] { return !hurt->fading(); }, 2);
  EXPECT_NEAR(sinceFirst, 0.6f, 3 * yard.frameTime());
}

TEST_F(Blows, AnythingNotTaggedPlayerIsNotHitAndHearsNothing) {
  player->sceneObject().SetTag("Enemy");
  Enter();
  EXPECT_FLOAT_EQ(player->currentHealth, 100);
  EXPECT_FALSE(hurt->fading());
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(Blows, APlayerWhoseHealthHasRunOutIsNotHurtAgainNorFlashedAliveOrDead) {
  player->currentHealth = 10;
  // The blow takes 15 from 10, so health ends below zero and the player dies.
  Enter();
  ASSERT_LE(player->currentHealth, 0) << "the killing blow lands";
  EXPECT_TRUE(player->isDead());
  // The killing blow's own flash has to run out first, or the last check could not tell it from a
  // new one.
  yard.StepUntil([&] { return !hurt->fading(); }, 2);
  const float atDeath = player->currentHealth;
  Leave();
  Enter();
  EXPECT_FLOAT_EQ(player->currentHealth, atDeath) << "no blow on a dead player";
  EXPECT_FALSE(hurt->fading());
}

TEST_F(Blows, HealthThatHasRunOutCountsAsDeadBeforeTheDeathSequenceHasRun) {
  player->currentHealth = 0;  // the trigger reports in the physics step, before the player's own check
  Enter();
  EXPECT_FLOAT_EQ(player->currentHealth, 0);
  EXPECT_FALSE(hurt->fading());
}

TEST(HitBox, WithoutDataABlowDoesNothingAndWithoutTheOverlayItStillHurts) {
  gameplay_test::GameplayYard yard;
  yard.Floor();
  PlayerHealth& player = yard.Player();
  engine::SceneObject& fist = yard.TriggerBox("Fist", engine::Vector3(0, 1, 2));
  auto& hitBox = fist.AddComponent<HitBox>();
  yard.Step();
  player.transform().SetPosition(engine::Vector3(0, 0, 2));
  yard.Step(2);
  EXPECT_FLOAT_EQ(player.currentHealth, 100);

  auto data = std::make_shared<AIData>();
  data->Damage = 40;
  hitBox.Data = engine::AssetRef<AIData>(data, "data/enemies/Fist.json");
  // Data given while the player stands inside the box causes no blow by itself, so the player goes
  // out and enters again: 100 - 40 = 60.
  player.transform().SetPosition(engine::Vector3(0));
  yard.Step(2);
  player.transform().SetPosition(engine::Vector3(0, 0, 2));
  yard.Step(2);
  EXPECT_FLOAT_EQ(player.currentHealth, 60);
  // Neither the missing data nor the missing overlay may be logged as an error.
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace enemy_test
