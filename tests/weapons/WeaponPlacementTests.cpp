/*
 * Checks where weapons end up when they are picked up, holstered, replaced or dropped. A table of
 * cases carries the placement rules: for each one a fresh yard makes the weapons, a set-up step
 * brings the player into the starting state, one last weapon is picked up, and then the place,
 * slot and layer of the listed weapons are compared. Two further tests follow the animator
 * parameter and HUD through a holstered pick-up, and a dropped pistol through its fall and return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/Rigidbody.h"
#include "tests/weapons/ArmedYard.h"

namespace weapon_test {
namespace {

using namespace Varnhold::ThirdPersonController;

// Leaves WeaponKind at its defaults, which the tests below see as a primary weapon with 30 rounds
// and index 1.
const WeaponKind kRifle{};
const WeaponKind kPistol{.type = VHWeaponType::Secondary,
                         .fire = FireType::Semi,
                         .magSize = 12,
                         .weaponIndex = 2,
                         .ammoType = "Pistol rounds"};
const WeaponKind kKnife{
    .type = VHWeaponType::Melee, .fire = FireType::None, .magSize = 0, .weaponIndex = 3, .ammoType = ""};

struct Expected {
  std::string weapon;
  std::string where;  // attachment point or "ground"
  // First or Second for a rifle that is carried. Pistols, the knife and whatever lies on the
  // ground are expected to have None, even with the pistol or knife in the hand.
  WeaponSlot slot;
};

// Each case: what is carried before (built by pick-ups and holster events), the weapon picked
// up last, and where everything is afterwards.
struct PlacementCase {
  std::string name;
  // The names are the keys for the set-up step, pickedLast and after, so they must be unique
  // within a case.
  std::vector<std::pair<std::string, WeaponKind>> weapons;  // made in this order
  // Runs once all the weapons of the case exist. It looks them up with operator[], which gives a
  // null pointer for a name that was not made, so the names must match those in weapons.
  std::function<void(ArmedYard&, std::map<std::string, engine::SceneObject*>&)> before;
  std::string pickedLast;
  std::vector<Expected> after;
};

TEST(WeaponPlacement, FollowsTheRuleOfEachCarriedCombination) {
  using Items = std::map<std::string, engine::SceneObject*>;
  const std::vector<PlacementCase> cases = {
      {"empty hands, first rifle",
       {{"A", kRifle}},
       [](ArmedYard&, Items&) {},
       "A",
       {{"A", "RightHandRef", WeaponSlot::First}}},
      {"rifle in hand, second rifle",
       {{"A", kRifle}, {"B", kRifle}},
       [](ArmedYard& yard, Items& items) { yard.PickUp(*items["A"]); },
       "B",
       {{"A", "RightHandRef", WeaponSlot::First}, {"B", "PrimarySlot2", WeaponSlot::Second}}},
      {"two rifles holstered, third rifle",
       {{"A", kRifle}, {"B", kRifle}, {"C", kRifle}},
       [](ArmedYard& yard, Items& items) {
         yard.PickUp(*items["A"]);
         yard.PickUp(*items["B"]);
         // A is in the hand and B on its holster, so event 1 puts A away and leaves the hands
         // empty. With both slots taken, C then replaces A in slot First and goes to PrimarySlot1,
         // not to the hand.
         yard.SwitchEvent(1);
       },
       "C",
       {{"A", "ground", WeaponSlot::None},
        {"B", "PrimarySlot2", WeaponSlot::Second},
        {"C", "PrimarySlot1", WeaponSlot::First}}},
      {"second rifle in hand, third rifle",
       {{"A", kRifle}, {"B", kRifle}, {"C", kRifle}},
       [](ArmedYard& yard, Items& items) {
         yard.PickUp(*items["A"]);
         yard.PickUp(*items["B"]);
         yard.SwitchEvent(1);
         // Event 1 puts A away and event 2 draws B. The weapon in the hand is the one replaced, so
         // C takes over both B's place in the hand and its slot Second.
         yard.SwitchEvent(2);
       },
       "C",
       {{"A", "PrimarySlot1", WeaponSlot::First},
        {"B", "ground", WeaponSlot::None},
        {"C", "RightHandRef", WeaponSlot::Second}}},
      {"pistol in hand, second pistol, holster empty",
       {{"P", kPistol}, {"Q", kPistol}},
       [](ArmedYard& yard, Items& items) { yard.PickUp(*items["P"]); },
       "Q",
       {{"P", "ground", WeaponSlot::None}, {"Q", "RightHandRef", WeaponSlot::None}}},
      {"rifle in hand, pistol holstered, second pistol",
       {{"A", kRifle}, {"P", kPistol}, {"Q", kPistol}},
       [](ArmedYard& yard, Items& items) {
         yard.PickUp(*items["A"]);
         // The rifle fills the hand, so P goes straight to its holster. Q then replaces it there
         // and the rifle stays where it is.
         yard.PickUp(*items["P"]);
       },
       "Q",
       {{"A", "RightHandRef", WeaponSlot::First},
        {"P", "ground", WeaponSlot::None},
        {"Q", "SecondarySlot", WeaponSlot::None}}},
      {"pistol holstered, hands empty, second pistol stays",
       {{"P", kPistol}, {"Q", kPistol}},
       [](ArmedYard& yard, Items& items) {
         yard.PickUp(*items["P"]);
         // Event 3 puts the pistol away. Unlike the case above, the hands are now empty, and the
         // second pistol is left on the ground instead of replacing the first.
         yard.SwitchEvent(3);
       },
       "Q",
       {{"P", "SecondarySlot", WeaponSlot::None}, {"Q", "ground", WeaponSlot::None}}},
      {"empty hands, knife",
       {{"K", kKnife}},
       [](ArmedYard&, Items&) {},
       "K",
       {{"K", "RightHandRef", WeaponSlot::None}}},
      {"rifle in hand, knife",
       {{"A", kRifle}, {"K", kKnife}},
       [](ArmedYard& yard, Items& items) { yard.PickUp(*items["A"]); },
       "K",
       {{"A", "RightHandRef", WeaponSlot::First}, {"K", "MeleeSlot", WeaponSlot::None}}},
      {"pistol in hand, two rifles holstered, third rifle",
       {{"A", kRifle}, {"B", kRifle}, {"P", kPistol}, {"C", kRifle}},
       [](ArmedYard& yard, Items& items) {
         yard.PickUp(*items["A"]);
         yard.PickUp(*items["B"]);
         // Frees the hand so that P lands there and not in its holster. When C comes, it is the
         // pistol that falls: both rifles stay holstered, and C is in the hand with slot Second,
         // the value B has too.
         yard.SwitchEvent(1);
         yard.PickUp(*items["P"]);
       },
       "C",
       {{"A", "PrimarySlot1", WeaponSlot::First},
        {"B", "PrimarySlot2", WeaponSlot::Second},
        {"P", "ground", WeaponSlot::None},
        {"C", "RightHandRef", WeaponSlot::Second}}},
  };
  for (const PlacementCase& c : cases) {
    // A new yard for each case, so nothing carried in one case reaches the next.
    ArmedYard yard;
    Items items;
    for (const auto& [name, kind] : c.weapons) {
      items[name] = &yard.Weapon(name, kind);
    }
    c.before(yard, items);
    yard.PickUp(*items[c.pickedLast]);
    const int pickUpLayer = *ProjectOf(yard.yard.game.world()).layers().Find("ItemPickUp");
    for (const Expected& expected : c.after) {
      const engine::SceneObject& item = *items[expected.weapon];
      EXPECT_EQ(ArmedYard::WhereIs(item), expected.where) << c.name << ": " << expected.weapon;
      EXPECT_EQ(ArmedYard::WeaponOf(item).WeaponSlot, expected.slot) << c.name << ": " << expected.weapon;
      // Compares two yes-or-no answers, so it fails both for a carried weapon still on the pick-up
      // layer and for one on the ground that is not on it.
      EXPECT_EQ(item.layer() == pickUpLayer, expected.where == "ground") << c.name << ": " << expected.weapon;
    }
  }
}

TEST(WeaponPlacement, TheHandSetsWeaponIndexAndTheHudPanelAHolsterDoesNot) {
  ArmedYard yard;
  engine::SceneObject& first = yard.Weapon("A", kRifle);
  // Index 5 differs from the first rifle's 1, so the parameter would visibly change if a holstered
  // weapon set it.
  engine::SceneObject& second = yard.Weapon("B", WeaponKind{.weaponIndex = 5});
  yard.PickUp(first);
  EXPECT_FLOAT_EQ(yard.WeaponIndexParameter(), 1);
  // Calling back() on an empty vector is undefined, so the test stops here if no panel was shown.
  ASSERT_FALSE(yard.hud.panels.empty());
  EXPECT_EQ(yard.hud.panels.back(), (HudJournal::Panel{1, 30, 0}));
  EXPECT_EQ(yard.hud.prompts.back(), false);
  EXPECT_EQ(yard.hud.weaponPanelsShown, true);
  yard.PickUp(second);
  EXPECT_FLOAT_EQ(yard.WeaponIndexParameter(), 1) << "a holstered weapon leaves the parameter";
  // The panel does follow the pick-up, even though the weapon went to a holster. Its first number
  // is 2 and not the weaponIndex of 5.
  EXPECT_EQ(yard.hud.panels.back(), (HudJournal::Panel{2, 30, 0}));
  EXPECT_FALSE(yard.yard.context().CurrentPickUpItem);
}

TEST(WeaponPlacement, ADroppedWeaponFallsWithItsMagazineAndComesBackWithIt) {
  ArmedYard yard;
  engine::SceneObject& pistol = yard.Weapon("P", kPistol);
  engine::SceneObject& other = yard.Weapon("Q", kPistol);
  yard.PickUp(pistol);
  // 12 - 7 leaves 5 rounds, a number that neither a full nor an empty magazine would give after
  // the drop.
  ArmedYard::WeaponOf(pistol).AddAmmo(-7);
  yard.PickUp(other);
  ASSERT_EQ(ArmedYard::WhereIs(pistol), "ground");
  ASSERT_NE(pistol.GetComponent<engine::Rigidbody>(), nullptr) << "a dropped weapon gets a body again";
  // Kept as a value before the frames run, so it can be compared with where the body has moved the
  // pistol.
  const float dropped = pistol.transform().position().y;
  yard.yard.game.Step(5);
  EXPECT_NE(pistol.transform().position().y, dropped) << "the body moves it";
  // Now Q is in the hand, so it is Q's turn to fall. P must come back with its 5 rounds and not
  // refilled to 12.
  yard.PickUp(pistol);
  EXPECT_EQ(ArmedYard::WhereIs(pistol), "RightHandRef");
  EXPECT_EQ(ArmedYard::WeaponOf(pistol).CurrentAmmo(), 5);
  EXPECT_EQ(ArmedYard::WhereIs(other), "ground");
}

}  // namespace
}  // namespace weapon_test
