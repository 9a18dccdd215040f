/*
 * Loads weapon and ammunition assets from JSON fixtures and checks the declared field order, the
 * values read, and the error given for each malformed file. The test fixture builds a world and
 * registers the engine and weapon types in it before a test body loads anything. ExpectRefused
 * turns one table row into a load that must throw a ContentError with the right file, JSON path
 * and text. The last test needs no world: it checks the order in which a placement's three angles
 * are applied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioRegistration.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/ui/UiRegistration.h"
#include "tests/support/TestWorld.h"
#include "weapons/VHAmmoData.h"
#include "weapons/VHWeaponData.h"
#include "weapons/WeaponRegistration.h"

namespace weapon_test {
namespace {

using namespace Varnhold::ThirdPersonController;

// GoogleTest constructs the fixture anew for each test, so one test's world and registrations do
// not carry over into the next.
class WeaponData : public ::testing::Test {
 protected:
  WeaponData() {
    engine::RegisterPhysics(test.world());
    engine::RegisterUi(test.world());
    engine::RegisterAudio(test.world());
    RegisterWeapons(test.world());
  }

  // Initialised before the constructor body runs, although declared below it, so the registrations
  // above already have a world to work on.
  engine::testing::TestWorld test{engine::testing::TestWorld::Fixture("weapons")};
};

TEST_F(WeaponData, ReadsAllTwentyNineFieldsInTheirOrder) {
  const engine::TypeInfo* info = TypesOf(test.world()).Find("VHWeaponData");
  // Fatal on purpose, because the next check dereferences the pointer.
  ASSERT_NE(info, nullptr);
  // Vectors compare by length, order and spelling, so adding, dropping, moving or renaming a field
  // fails here. The five hit effects begin with a lower-case letter, and that counts too.
  EXPECT_EQ(info->FieldNames(), (std::vector<std::string>{"WeaponImage",
                                                          "WeaponName",
                                                          "WeaponHandPosition",
                                                          "WeaponSlotPosition",
                                                          "WeaponSlot2Position",
                                                          "WeaponType",
                                                          "WeaponIndex",
                                                          "AmmoType",
                                                          "FireType",
                                                          "BulletShell",
                                                          "BulletEjectingSpeed",
                                                          "metalHitEffect",
                                                          "stoneHitEffect",
                                                          "dirtHitEffect",
                                                          "fleshHitEffects",
                                                          "woodHitEffect",
                                                          "CrossHairSpread",
                                                          "RecoilDuration",
                                                          "VerticalRecoil",
                                                          "HorizontalRecoil",
                                                          "WeaponSpread",
                                                          "Damage",
                                                          "FireRate",
                                                          "MagSize",
                                                          "Range",
                                                          "FireSound",
                                                          "MagOutSound",
                                                          "MagInSound",
                                                          "BoltSound"}));

  const auto rifle = AssetsOf(test.world()).Load<VHWeaponData>("data/Rifle.json");
  EXPECT_EQ(rifle->WeaponImage.path(), "images/Icon.png");
  // Reads through the reference to the image itself; the path check alone would not show that the
  // picture was loaded.
  EXPECT_EQ(rifle->WeaponImage->width(), 2);
  EXPECT_EQ(rifle->WeaponName, "Test Rifle");
  EXPECT_EQ(rifle->WeaponHandPosition.Position, engine::Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(rifle->WeaponHandPosition.Rotation, engine::Vector3(10, 20, 30));
  EXPECT_EQ(rifle->WeaponSlotPosition.Rotation, engine::Vector3(0, 90, 0));
  EXPECT_EQ(rifle->WeaponSlot2Position.Position, engine::Vector3(0, 0.1f, 0.2f));
  EXPECT_EQ(rifle->WeaponType, VHWeaponType::Primary);
  EXPECT_EQ(rifle->WeaponIndex, 1);
  EXPECT_EQ(rifle->AmmoType, "Rifle rounds");
  EXPECT_EQ(rifle->FireType, FireType::Auto);
  // Stops the test if the template is absent, because the next line reads its name through the
  // reference.
  ASSERT_TRUE(rifle->BulletShell);
  EXPECT_EQ(rifle->BulletShell->name(), "Shell");
  EXPECT_EQ(rifle->BulletEjectingSpeed, 3);
  EXPECT_EQ(rifle->metalHitEffect->name(), "MetalSpark");
  EXPECT_EQ(rifle->stoneHitEffect->name(), "StoneDust");
  EXPECT_EQ(rifle->dirtHitEffect->name(), "DirtPuff");
  EXPECT_EQ(rifle->fleshHitEffects->name(), "Blood");
  EXPECT_EQ(rifle->woodHitEffect->name(), "WoodChips");
  EXPECT_EQ(rifle->CrossHairSpread, 4);
  // These decimals have no exact binary form, so a few units in the last place are tolerated.
  // FireRate below is 0.25, which is exact, and is compared directly.
  EXPECT_FLOAT_EQ(rifle->RecoilDuration, 0.2f);
  EXPECT_FLOAT_EQ(rifle->VerticalRecoil, 0.5f);
  EXPECT_FLOAT_EQ(rifle->HorizontalRecoil, 0.3f);
  EXPECT_EQ(rifle->WeaponSpread, 0);
  EXPECT_EQ(rifle->Damage, 10);
  EXPECT_EQ(rifle->FireRate, 0.25f);
  EXPECT_EQ(rifle->MagSize, 30);
  EXPECT_EQ(rifle->Range, 100);
  EXPECT_EQ(rifle->FireSound.path(), "audio/Shot.wav");
  EXPECT_EQ(rifle->MagOutSound.path(), "audio/MagOut.wav");
  EXPECT_EQ(rifle->MagInSound.path(), "audio/MagIn.wav");
  EXPECT_EQ(rifle->BoltSound.path(), "audio/Bolt.wav");
  EXPECT_TRUE(rifle->BoltSound);
  // Every weapon of the model shares the one asset.
  EXPECT_EQ(AssetsOf(test.world()).Load<VHWeaponData>("data/Rifle.json"), rifle);
}

TEST_F(WeaponData, AmmunitionNamesItsInventoryKeyAndIcon) {
  const auto ammo = AssetsOf(test.world()).Load<VHAmmoData>("data/Ammo.json");
  EXPECT_EQ(ammo->AmmoType, "Rifle rounds");
  EXPECT_EQ(ammo->AmmoImage.path(), "images/Icon.png");
}

// One malformed file and the error it must give: the JSON path of the offending value and a piece
// of the message, which may be shorter than the whole text.
struct BadFile {
  const char* file;
  const char* jsonPath;
  const char* message;
};

// Asset is the type asked for, which need not be the one the file holds. A load that succeeds is
// recorded as a failure, and an exception of another type is not caught here, so it leaves the
// helper and fails the calling test.
template <class Asset>
void ExpectRefused(engine::testing::TestWorld& test, const BadFile& bad) {
  // Puts the file name on any failure below, since one test sends many rows through here.
  SCOPED_TRACE(bad.file);
  const std::string path = bad.file;
  try {
    (void)AssetsOf(test.world()).Load<Asset>(path);
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& error) {
    // File and path must match exactly, whereas the message only has to contain the expected text.
    // The full message is printed when it does not.
    EXPECT_EQ(error.file(), path);
    EXPECT_EQ(error.jsonPath(), bad.jsonPath);
    EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
  }
}

TEST_F(WeaponData, RefusesAMalformedFileNamingTheFileThePathAndWhatWasExpected) {
  // The rows cover a misspelt name, an enum given as a wrong string or as a number, an array one
  // element short, a whole number given as a fraction or beyond 32 bits, and references to files
  // that do not exist. The path reaches into nested values, as in
  // /fields/WeaponSlot2Position/Rotation.
  const BadFile weapons[] = {
      {"data/bad/misspelt_field.json", "/fields/WeaponSpred",
       "unknown field 'WeaponSpred' of VHWeaponData (did you mean WeaponSpread?)"},
      {"data/bad/unknown_fire_type.json", "/fields/FireType",
       "expected one of None, Auto, Semi, found a string \"Burst\""},
      {"data/bad/fire_type_as_number.json", "/fields/FireType",
       "expected one of None, Auto, Semi, found a number (1)"},
      {"data/bad/short_rotation.json", "/fields/WeaponSlot2Position/Rotation",
       "expected an array of 3 numbers, found an array of 2"},
      {"data/bad/fractional_magazine.json", "/fields/MagSize",
       "expected a whole number, found a number (2.5)"},
      {"data/bad/huge_magazine.json", "/fields/MagSize",
       "expected a whole number from -2147483648 to 2147483647"},
      {"data/bad/missing_shell.json", "/fields/BulletShell", "templates/NoSuchShell.json"},
      {"data/bad/missing_sound.json", "/fields/BoltSound", "audio/NoSuchBolt.wav"},
  };
  // The checks in the helper are not fatal, so one bad row does not keep the others from running.
  for (const BadFile& bad : weapons) {
    ExpectRefused<VHWeaponData>(test, bad);
  }
  ExpectRefused<VHAmmoData>(
      test, {"data/bad/ammo_unknown_field.json", "/fields/Amount", "unknown field 'Amount' of VHAmmoData"});
  // A weapon file is no ammunition.
  ExpectRefused<VHAmmoData>(test, {"data/Rifle.json", "/type", "VHAmmoData"});
}

// Three quarter turns make the order visible. Right goes to up (z), then forward (x), then back to
// right (y); forward is untouched by z, goes down (x), and is untouched by y. Turning about x,
// then y, then z would instead send right to backward and forward to right.
TEST(WeaponPositionData, TurnsAboutZThenXThenY) {
  const VHWeaponPositionData placement{engine::Vector3(0), engine::Vector3(90, 90, 90)};
  const engine::Vector3 forward = placement.LocalRotation() * engine::Vector3(0, 0, 1);
  const engine::Vector3 right = placement.LocalRotation() * engine::Vector3(1, 0, 0);
  // z takes right to up, x takes up to forward and forward to down, y takes forward to right.
  EXPECT_NEAR(glm::distance(right, engine::Vector3(1, 0, 0)), 0, 1e-5f)
      << right.x << " " << right.y << " " << right.z;
  EXPECT_NEAR(glm::distance(forward, engine::Vector3(0, -1, 0)), 0, 1e-5f)
      << forward.x << " " << forward.y << " " << forward.z;
}

}  // namespace
}  // namespace weapon_test
