/*
 * Loads the shipped weapon content through the application's own type registration and checks that
 * it fits the code using it. Table-driven tests go through the weapon data and the models, and
 * others compare ammunition names and inspect the first level's surfaces and HUD. Problems such as
 * a missing effect, an empty mesh part or a misspelt ammunition name are caught here instead of
 * during play. Adding a weapon means adding its row to the tables.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "weapons/VHAmmoData.h"
#include "weapons/VHUIActions.h"
#include "weapons/VHUIManager.h"
#include "weapons/VHWeaponData.h"

namespace weapons_test {
namespace {

using Varnhold::ThirdPersonController::FireType;
using Varnhold::ThirdPersonController::VHAmmoData;
using Varnhold::ThirdPersonController::VHUIActions;
using Varnhold::ThirdPersonController::VHUIManager;
using Varnhold::ThirdPersonController::VHWeaponData;
using Varnhold::ThirdPersonController::VHWeaponType;

class ShippedWeapons : public ::testing::Test {
 protected:
  // Types and platform are set up in the constructor, before any test body loads content that
  // refers to them.
  ShippedWeapons() {
    varnhold_app::RegisterCatalogue(test.world());
    varnhold_app::InstallPlatform(test.world());
  }

  // Called only by the tests that inspect the level; the others load single assets into an
  // otherwise empty world. The step of zero length lets the scene come up without time passing.
  void StartFirstLevel() {
    test.world().System<engine::SceneSwitcher>().LoadScene("FirstLevel");
    test.world().Step(0);
  }

  engine::testing::TestWorld test;
};

struct ShippedWeapon {
  const char* path;
  VHWeaponType weaponType;
  FireType fireType;
  const char* ammoType;
};

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class ShippedWeaponData : public ShippedWeapons, public ::testing::WithParamInterface<ShippedWeapon> {};

// A firearm's shot needs its case (with a body to throw), every surface's effect and its sounds;
// a missing one would only show when someone fires at that surface.
TEST_P(ShippedWeaponData, IsOfItsKindAndCarriesWhatFiringNeeds) {
  const ShippedWeapon& expected = GetParam();
  const auto data = AssetsOf(test.world()).Load<VHWeaponData>(expected.path);
  EXPECT_EQ(data->WeaponType, expected.weaponType);
  EXPECT_EQ(data->FireType, expected.fireType);
  EXPECT_EQ(data->AmmoType, expected.ammoType);
  EXPECT_TRUE(data->WeaponImage);
  EXPECT_FALSE(data->WeaponName.empty());
  EXPECT_TRUE(data->FireSound);
  // The list holds pointers so that the effects are not copied. It comes before the early return,
  // so the knife needs an effect for each surface too.
  for (const auto* effect : {&data->metalHitEffect, &data->stoneHitEffect, &data->dirtHitEffect,
                             &data->fleshHitEffects, &data->woodHitEffect}) {
    EXPECT_TRUE(*effect);
  }
  // A weapon that does not fire has no use for the magazine, range, case and reload sounds checked
  // below.
  if (expected.fireType == FireType::None) {
    return;
  }
  EXPECT_GT(data->MagSize, 0);
  EXPECT_GT(data->Range, 0);
  // Stops the test when the case is missing, since the next line reads a component from it.
  ASSERT_TRUE(data->BulletShell);
  EXPECT_NE(data->BulletShell->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(data->MagOutSound && data->MagInSound && data->BoltSound);
}

INSTANTIATE_TEST_SUITE_P(
    Content, ShippedWeaponData,
    ::testing::Values(
        ShippedWeapon{"data/weapons/KestrelRifle.json", VHWeaponType::Primary, FireType::Auto,
                      "Rifle Rounds"},
        ShippedWeapon{"data/weapons/WardenRifle.json", VHWeaponType::Primary, FireType::Auto, "Rifle Rounds"},
        ShippedWeapon{"data/weapons/SparrowPistol.json", VHWeaponType::Secondary, FireType::Semi,
                      "Pistol Rounds"},
        ShippedWeapon{"data/weapons/FieldKnife.json", VHWeaponType::Melee, FireType::None, ""}));

struct ShippedModel {
  const char* path;
  // The number of coloured parts the mesh is expected to have, one for each material.
  std::size_t parts;
  // False for the knife, the ammunition boxes and the spent case, which skip the muzzle check.
  bool hasBarrel;
};

class ShippedModels : public ShippedWeapons, public ::testing::WithParamInterface<ShippedModel> {};

// Searches direct children only and gives null if none has the name. The muzzle therefore has to
// hang straight from the weapon's root, where its local position is measured in the root's own
// space.
const engine::Transform* ChildNamed(const engine::Transform& parent, const std::string& name) {
  for (const engine::Transform* child : parent.children()) {
    if (child->sceneObject().name() == name) {
      return child;
    }
  }
  return nullptr;
}

// Each weapon and box draws its modelled glTF file as one mesh, a coloured part per material,
// and a firearm's muzzle socket sits at the front of its barrel, where the flash must show.
TEST_P(ShippedModels, DrawItsModelledMeshWithTheMuzzleAtTheBarrelsEnd) {
  const ShippedModel& expected = GetParam();
  const auto original = AssetsOf(test.world()).Load<engine::SceneObject>(expected.path);
  // Placed at the origin without rotation, then stepped by zero time so that its components are
  // ready before the drawn mesh is read.
  engine::SceneObject& item =
      engine::Instantiate(test.world(), *original, engine::Vector3(0), engine::math::Identity());
  test.world().Step(0);

  const auto* drawer = item.GetComponentInChildren<engine::MeshDrawer>();
  ASSERT_NE(drawer, nullptr);
  const engine::Mesh* mesh = drawer->drawnMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->parts.size(), expected.parts);
  for (const engine::MeshPart& part : mesh->parts) {
    // A part without indices would still be counted above but would draw nothing.
    EXPECT_GT(part.indexCount, 0u);
  }
  if (!expected.hasBarrel) {
    return;
  }
  const engine::Transform* muzzle = ChildNamed(item.transform(), "Muzzle");
  ASSERT_NE(muzzle, nullptr);
  const engine::Vector3 socket = muzzle->localPosition();
  // The barrel points along positive z, so the socket may be at most 1.5 cm from the mesh's front.
  // Its height only has to lie between the mesh's bottom and top.
  EXPECT_NEAR(socket.z, mesh->boundsMax().z, 0.015f);
  EXPECT_GT(socket.y, mesh->boundsMin().y);
  EXPECT_LT(socket.y, mesh->boundsMax().y);
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedModels,
                         ::testing::Values(ShippedModel{"templates/weapons/KestrelRifle.json", 3, true},
                                           ShippedModel{"templates/weapons/WardenRifle.json", 3, true},
                                           ShippedModel{"templates/weapons/SparrowPistol.json", 3, true},
                                           ShippedModel{"templates/weapons/FieldKnife.json", 3, false},
                                           ShippedModel{"templates/weapons/RifleAmmoCan.json", 2, false},
                                           ShippedModel{"templates/weapons/PistolAmmoBox.json", 3, false},
                                           ShippedModel{"templates/weapons/SpentCase.json", 1, false}));

// Inventory stacks are matched by exact name, so a difference in a single letter's case would
// leave picked-up rounds in a stack the weapon never loads from.
TEST_F(ShippedWeapons, EachAmmunitionFeedsTheStackItsWeaponsLoad) {
  auto& assets = AssetsOf(test.world());
  EXPECT_EQ(assets.Load<VHAmmoData>("data/weapons/RifleRounds.json")->AmmoType,
            assets.Load<VHWeaponData>("data/weapons/KestrelRifle.json")->AmmoType);
  EXPECT_EQ(assets.Load<VHAmmoData>("data/weapons/PistolRounds.json")->AmmoType,
            assets.Load<VHWeaponData>("data/weapons/SparrowPistol.json")->AmmoType);
}

TEST_F(ShippedWeapons, TheFirstLevelHasATargetOfEverySurfaceThatChoosesAnEffect) {
  StartFirstLevel();
  std::set<std::string> surfaces;
  for (engine::Collider* collider : test.world().FindAll<engine::Collider>()) {
    // Trigger volumes are left out because they are no solid target, and colliders without a
    // material have no surface name to collect.
    if (collider->sharedMaterial() && !collider->triggerVolume()) {
      surfaces.insert(collider->sharedMaterial()->name());
    }
  }
  // Extra materials in the level do no harm; only the absence of one of these five fails.
  for (const char* surface : {"Metal", "Stone", "Dirt", "Wood", "Character"}) {
    EXPECT_TRUE(surfaces.contains(surface)) << surface;
  }
}

TEST_F(ShippedWeapons, TheFirstLevelsHudStartsHiddenAndCountsThroughItsOwnLayout) {
  StartFirstLevel();
  // The HUD gets one ordinary frame before its starting state is read.
  test.Step();
  auto* hud = test.world().FindFirst<VHUIManager>();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->_weaponPanels->activeFlag());
  EXPECT_FALSE(hud->_itemPickUpUI.UIPanel->activeFlag());

  const auto rifle = AssetsOf(test.world()).Load<VHWeaponData>("data/weapons/KestrelRifle.json");
  // The weapon panels start hidden, so they are switched on before a single slot is filled;
  // activeInTree below also depends on the slot's parents being active.
  VHUIActions::SetWeaponUI.Raise(true);
  VHUIActions::SetPrimaryWeaponUI.Raise(1, rifle->WeaponImage, 30, 0);
  EXPECT_TRUE(hud->_primaryWeaponUI1.UIPanel->activeInTree());
  // Index 1 fills the first primary slot, and the two amounts, 30 and 0, are joined with a slash.
  EXPECT_EQ(hud->_primaryWeaponUI1.ItemText->text(), "30/0");
  EXPECT_EQ(hud->_primaryWeaponUI1.ItemImage->sprite(), rifle->WeaponImage);
}

}  // namespace
}  // namespace weapons_test
