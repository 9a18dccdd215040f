/*
 * Plays pick-ups from the player's side in a stepped yard. Standing in an item's trigger sets the
 * context's current pick-up item and shows the prompt, the Interaction button starts the PickUp
 * state on the weapon layer, and that clip's event moves a weapon into the hand. An ammunition can
 * is used up instead, and its amount goes to the inventory and the HUD panel. The item has to be
 * noticed before the button is pressed, so the tests step the world first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "tests/weapons/ArmedYard.h"
#include "weapons/VHPlayerInventory.h"

namespace weapon_test {
namespace {

using namespace Varnhold::ThirdPersonController;

// Seconds per frame at 30 and 60 frames a second; clip events have to arrive at either rate.
const std::vector<float> kFrameTimes = {1.0f / 30, 1.0f / 60};

TEST(PickUp, InteractionAtAnItemPlaysThePickUpWhoseEquipEventTakesTheWeapon) {
  for (const float frameTime : kFrameTimes) {
    ArmedYard yard;
    engine::SceneObject& rifle = yard.Shipped("templates/weapons/KestrelRifle.json", {0.4f, 0.1f, 0.4f});
    yard.yard.game.test.Step(3, frameTime);
    ASSERT_EQ(yard.yard.context().CurrentPickUpItem.Get(), &rifle) << "the player stands in its trigger";
    ASSERT_EQ(yard.hud.prompts.back(), true);
    yard.yard.input().SetButton("Interaction", true);
    yard.yard.game.test.Step(1, frameTime);
    // The press lasts a single frame, so the rest of the pick-up runs from the animation and not
    // from a held button.
    yard.yard.input().SetButton("Interaction", false);
    EXPECT_TRUE(yard.WeaponLayerPlays("PickUp")) << frameTime;
    EXPECT_EQ(ArmedYard::WhereIs(rifle), "ground") << "the weapon waits for the equip moment";
    // The clip's equip event comes at 0.4 s, so 0.8 s passes it with time to spare.
    yard.yard.StepSeconds(0.8f, frameTime);
    EXPECT_EQ(ArmedYard::WhereIs(rifle), "RightHandRef") << frameTime;
    EXPECT_EQ(yard.yard.context().CurrentWeapon.Get(), &ArmedYard::WeaponOf(rifle));
    EXPECT_EQ(yard.hud.prompts.back(), false);
  }
}

TEST(PickUp, TheHandTakingTheItemIsHeardFromThePlayer) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    ArmedYard yard;
    engine::SceneObject& rifle = yard.Shipped("templates/weapons/KestrelRifle.json", {0.4f, 0.1f, 0.4f});
    yard.yard.game.test.Step(3, frameTime);
    yard.yard.input().SetButton("Interaction", true);
    yard.yard.game.test.Step(1, frameTime);
    yard.yard.input().SetButton("Interaction", false);
    // Stops on the first frame the rifle is in the hand, so the one-shots are read while the sound
    // has only just begun. The limit of 60 frames is 2 s at the slow rate and 1 s at the fast one,
    // both well past the event at 0.4 s.
    for (int frame = 0; frame < 60 && ArmedYard::WhereIs(rifle) != "RightHandRef"; ++frame) {
      yard.yard.game.test.Step(1, frameTime);
    }
    const engine::AudioSource& voice = *yard.yard.root().sceneObject().GetComponent<engine::AudioSource>();
    EXPECT_TRUE(
        std::any_of(voice.oneShots().begin(), voice.oneShots().end(), [](const engine::AudioPlayback& shot) {
          return shot.clip->name() == "audio/pickups/pickup_weapon.wav";
        }));
  }
}

TEST(PickUp, NothingStartsWhileASwitchReloadOrSwingPlays) {
  for (const char* flag : {"IsReload", "IsMeleeAttacking", "IsSwitching"}) {
    // A new yard for each flag keeps one flag from blocking the pick-up in the next case.
    ArmedYard yard;
    yard.Shipped("templates/weapons/KestrelRifle.json", {0.4f, 0.1f, 0.4f});
    yard.yard.game.Step(3);
    yard.yard.animator().SetBool(flag, true);
    yard.yard.input().SetButton("Interaction", true);
    yard.yard.game.Step();
    EXPECT_FALSE(yard.WeaponLayerPlays("PickUp")) << flag;
  }
}

TEST(PickUp, TwoAmmunitionCansOfThirtyMakeOneStackOfSixtyShownOnTheCarriedRifle) {
  ArmedYard yard;
  engine::SceneObject& rifle = yard.Shipped("templates/weapons/KestrelRifle.json", {3, 0.1f, 3});
  yard.PickUp(rifle);
  std::vector<engine::Ref<engine::SceneObject>> cans;
  for (int i = 0; i < 2; ++i) {
    yard.yard.game.Load(
        engine::Json::parse(R"({"objects": [{"template": "templates/weapons/RifleAmmoCan.json",
                                                  "position": [)" +
                            std::to_string(5 + i) + R"(, 0, 3]}]})"));
    yard.yard.game.Step();
    // The new can is the tagged object not yet in the list. A used-up can leaves an empty
    // reference there, which matches no live candidate.
    engine::SceneObject* can = nullptr;
    for (engine::SceneObject* candidate : yard.yard.game.world().FindAllByTag("Ammo")) {
      if (std::find(cans.begin(), cans.end(), engine::Ref<engine::SceneObject>(candidate)) == cans.end()) {
        can = candidate;
      }
    }
    ASSERT_NE(can, nullptr);
    cans.emplace_back(can);
    // Emptied so that the single panel expected below comes from this can alone.
    yard.hud.panels.clear();
    yard.PickUp(*can);
    EXPECT_FALSE(cans.back()) << "the can is used up";
    EXPECT_EQ(yard.hud.prompts.back(), false);
    ASSERT_EQ(yard.hud.panels.size(), 1u);
    // The last number is the stack after this can: 30, then 60. The 30 before it does not change,
    // as picking up ammunition loads nothing into the rifle.
    EXPECT_EQ(yard.hud.panels[0], (HudJournal::Panel{1, 30, 30 * (i + 1)}));
  }
  const VHPlayerInventory& inventory = yard.yard.context().Inventory();
  ASSERT_EQ(inventory.Items().size(), 1u);
  EXPECT_EQ(inventory.GetAmmo(ArmedYard::WeaponOf(rifle).Data->AmmoType), 60);
}

}  // namespace
}  // namespace weapon_test
