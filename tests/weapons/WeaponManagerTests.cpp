/*
 * Drives weapons the way a player does: buttons go down, frames are stepped, and the tests read
 * back the magazine, the carried rounds, the HUD journal and the hits recorded by probes. Armed
 * sets up a yard with one weapon already picked up; its Press lasts one frame, while Step and
 * Seconds let a reload, a swing or a shot play out at a fixed frame time. The aim tests first have
 * LevelView settle the camera, then place boxes along its view line. Targets get one frame in the
 * world before the button goes down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "enemies/IDamageable.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/weapons/ArmedYard.h"
#include "weapons/VHPlayerInventory.h"

namespace weapon_test {
namespace {

using namespace Varnhold::ThirdPersonController;

constexpr const char* kKestrel = "templates/weapons/KestrelRifle.json";   // Auto, 30 rounds
constexpr const char* kSparrow = "templates/weapons/SparrowPistol.json";  // Semi, 12 rounds
constexpr const char* kKnife = "templates/weapons/FieldKnife.json";       // None, melee
// Two step lengths, so that a result that depends on the frame rate shows up as a failure at one
// of them.
const std::vector<float> kFrameTimes = {1.0f / 30, 1.0f / 60};

VHItem Rounds(const std::string& name, int amount) {
  return VHItem{.ItemName = name, .ItemType = VHItemType::Bullet, .ItemAmount = amount};
}

// A yard whose player holds one shipped weapon with some rounds carried for it.
struct Armed {
  // The weapon has to be picked up before the rounds are added, because their name is read from
  // its data. With carried at 0 no stack is added at all, which is a different state from a stack
  // that a reload has emptied to 0.
  Armed(const char* weapon, int carried, float stepTime) : frameTime(stepTime) {
    item = &yard.Shipped(weapon, {3, 0.1f, 3});
    yard.PickUp(*item);
    if (carried > 0) {
      yard.yard.context().Inventory().AddItem(Rounds(Weapon().Data->AmmoType, carried));
    }
  }
  VHWeapon& Weapon() const { return ArmedYard::WeaponOf(*item); }
  int Carried() const { return yard.yard.context().Inventory().GetAmmo(Weapon().Data->AmmoType); }
  // Holds the buttons down for one frame, then lets them go.
  void Press(const std::vector<std::string>& buttons) {
    // All the buttons go down before the single step, so the game sees them in the same frame. The
    // release below is not stepped: the game sees it in the next frame. A button the test set
    // itself and did not list here stays down.
    for (const std::string& button : buttons) {
      yard.yard.input().SetButton(button, true);
    }
    Step(1);
    for (const std::string& button : buttons) {
      yard.yard.input().SetButton(button, false);
    }
  }
  void Step(int frames) { yard.yard.game.test.Step(frames, frameTime); }
  void Seconds(float seconds) { yard.yard.StepSeconds(seconds, frameTime); }

  ArmedYard yard;
  engine::SceneObject* item = nullptr;
  float frameTime;
};

TEST(WeaponReload, FillsTheMagazineFromTheStackOrGivesTheExcessBack) {
  struct Case {
    int magazine;
    int carried;
    int magazineAfter;
    int carriedAfter;
  };
  // The rifle's magazine holds 30. With 12 in it and 10 carried, all 10 go in: 22 and 0. With 100
  // carried only the missing 18 leave the stack: 30 and 82. An overfull 35 gives 5 back: 30 in the
  // magazine and 5 + 5 = 10 carried.
  const std::vector<Case> cases = {{12, 10, 22, 0}, {12, 100, 30, 82}, {35, 5, 30, 10}};
  for (const float frameTime : kFrameTimes) {
    for (const Case& c : cases) {
      Armed armed(kKestrel, c.carried, frameTime);
      // AddAmmo takes a difference, not a total: from the full 30 this adds -18 to reach 12, or +5
      // to reach 35, so it must be able to go past the magazine size.
      armed.Weapon().AddAmmo(c.magazine - armed.Weapon().CurrentAmmo());
      armed.Press({"Reload"});
      EXPECT_TRUE(armed.yard.WeaponLayerPlays("Reload")) << c.magazine << "/" << c.carried;
      // Long enough for the whole reload; the next test puts the end of the rifle's lock-out at
      // 1.85 s.
      armed.Seconds(1.9f);
      EXPECT_EQ(armed.Weapon().CurrentAmmo(), c.magazineAfter)
          << c.magazine << "/" << c.carried << " at " << frameTime;
      EXPECT_EQ(armed.Carried(), c.carriedAfter) << c.magazine << "/" << c.carried << " at " << frameTime;
      EXPECT_EQ(armed.yard.hud.panels.back(), (HudJournal::Panel{1, c.magazineAfter, c.carriedAfter}));
    }
  }
}

// Each kind of firearm reloads with its own clip: the pistol's is shorter, and its magazine goes
// in sooner.
TEST(WeaponReload, ThePistolAndTheRifleEachPlayTheirOwnReloadWithItsMagazineMoment) {
  struct Case {
    const char* weapon;
    const char* state;
    const char* otherState;
    float magazineIn;  // seconds after the press
    float over;        // seconds after the press by which the lock-out is gone
  };
  // Each magazine moment is checked 0.1 s to either side: the pistol's rounds must still be
  // missing at 0.55 s and be there at 0.75 s, the rifle's at 0.9 s and 1.1 s.
  const std::vector<Case> cases = {{kSparrow, "ReloadPistol", "Reload", 0.65f, 1.45f},
                                   {kKestrel, "Reload", "ReloadPistol", 1.0f, 1.85f}};
  for (const float frameTime : kFrameTimes) {
    for (const Case& c : cases) {
      const std::string label = std::string(c.weapon) + " at " + std::to_string(frameTime);
      Armed armed(c.weapon, 30, frameTime);
      const int full = armed.Weapon().CurrentAmmo();
      // Five rounds short, with 30 carried, so the reload is allowed and can fill the magazine
      // completely.
      armed.Weapon().AddAmmo(-5);
      armed.Press({"Reload"});
      EXPECT_TRUE(armed.yard.WeaponLayerPlays(c.state)) << label;
      EXPECT_FALSE(armed.yard.WeaponLayerPlays(c.otherState)) << label;
      armed.Seconds(c.magazineIn - 0.1f);
      EXPECT_EQ(armed.Weapon().CurrentAmmo(), full - 5) << label;
      armed.Seconds(0.2f);
      EXPECT_EQ(armed.Weapon().CurrentAmmo(), full) << label;
      // Brings both weapons to the same moment. For the rifle, 0.9 + 0.2 + 0.35 = 1.45 s; for the
      // pistol, 0.55 + 0.2 + 0.7 = 1.45 s.
      armed.Seconds(1.45f - c.magazineIn - 0.1f);  // 1.45 s after the press: the pistol's is over
      // At 1.45 s the pistol must be free again while the rifle, with 1.85 s, must still be locked
      // out. The wait after this is 0 s for the pistol and 0.4 s for the rifle.
      EXPECT_EQ(armed.yard.yard.context().Animator().IsReloading(), c.over > 1.45f) << label;
      armed.Seconds(c.over - 1.45f);
      EXPECT_FALSE(armed.yard.yard.context().Animator().IsReloading()) << label;
    }
  }
}

// The left hand works the magazine; the right keeps the weapon up where the holding pose has it,
// so that a shot right after the reload leaves from the aim and not from a rifle swinging up.
TEST(WeaponReload, TheWeaponStaysUpInTheRightHandThroughout) {
  for (const float frameTime : kFrameTimes) {
    Armed armed(kKestrel, 30, frameTime);
    armed.Weapon().AddAmmo(-10);
    armed.Seconds(0.5f);
    const engine::Transform& player = armed.yard.yard.player();
    // Measured in the player's own space, so that the player moving or turning does not count as
    // the rifle moving. Each call reads the current position; holding below keeps the value from
    // before the press.
    const auto held = [&] { return player.InverseTransformPoint(armed.item->transform().position()); };
    const engine::Vector3 holding = held();
    armed.Press({"Reload"});
    float furthest = 0;
    // Samples the distance before every step, about 54 times at 1/30 s, because a swing out and
    // back would not show in the end position alone.
    for (float played = 0; played < 1.8f; played += frameTime) {  // the clip and the way back
      furthest = std::max(furthest, glm::length(held() - holding));
      armed.Step(1);
    }
    EXPECT_FALSE(armed.yard.yard.context().Animator().IsReloading()) << frameTime;
    EXPECT_LT(furthest, 0.15f) << "metres the rifle moved from its holding place, at " << frameTime;
  }
}

TEST(WeaponReload, IsRefusedWithAFullMagazineNoRoundsOrForAWeaponThatSwings) {
  struct Case {
    const char* name;
    const char* weapon;
    int carried;
    int spend;  // rounds taken out of the magazine first
  };
  // Each case leaves one reason to refuse. The second spends 5 rounds so that a full magazine
  // cannot be that reason, and the knife has 30 rounds asked for under its own ammo type.
  const std::vector<Case> cases = {
      {"full magazine", kKestrel, 30, 0}, {"no rounds carried", kKestrel, 0, 5}, {"a knife", kKnife, 30, 0}};
  for (const Case& c : cases) {
    Armed armed(c.weapon, c.carried, kFrameTimes[0]);
    armed.Weapon().AddAmmo(-c.spend);
    armed.Press({"Reload"});
    EXPECT_FALSE(armed.yard.WeaponLayerPlays("Reload")) << c.name;
  }
  // The stack a reload emptied stays, at 0, and refuses the next reload.
  Armed emptied(kKestrel, 10, kFrameTimes[0]);
  // Leaves 12 in the magazine, so the 10 carried bring it to 22. It is still 8 short of full at
  // the second press, which means that only the empty stack can refuse it.
  emptied.Weapon().AddAmmo(-18);
  emptied.Press({"Reload"});
  emptied.Seconds(1.9f);
  ASSERT_EQ(emptied.Carried(), 0);
  ASSERT_EQ(emptied.yard.yard.context().Inventory().Items().size(), 1u);
  emptied.Press({"Reload"});
  EXPECT_FALSE(emptied.yard.WeaponLayerPlays("Reload"));
}

TEST(WeaponManager, ReloadAndFireInOneFrameWithAFullMagazineDoNeither) {
  for (const float frameTime : kFrameTimes) {
    Armed armed(kKestrel, 30, frameTime);
    // Set directly and not through Press, so Fire stays down after Press has let Reload go. In the
    // first frame both are down and the magazine stays at 30; in the next only Fire is, and one
    // round leaves.
    armed.yard.yard.input().SetButton("Fire", true);
    armed.Press({"Reload"});
    EXPECT_FALSE(armed.yard.WeaponLayerPlays("Reload"));
    EXPECT_EQ(armed.Weapon().CurrentAmmo(), 30) << frameTime;
    armed.Step(1);
    EXPECT_EQ(armed.Weapon().CurrentAmmo(), 29) << "Fire still held, the next frame shoots, at " << frameTime;
  }
}

TEST(WeaponManager, SemiFiresOncePerPressAutoWhileHeld) {
  for (const float frameTime : kFrameTimes) {
    Armed pistol(kSparrow, 0, frameTime);
    pistol.yard.yard.input().SetButton("Fire", true);
    pistol.Seconds(1);
    EXPECT_EQ(pistol.Weapon().CurrentAmmo(), 11) << frameTime;
    pistol.yard.yard.input().SetButton("Fire", false);
    // A frame with Fire up has to pass, or the next press would look like the same long one and
    // the pistol would not fire.
    pistol.Step(1);
    pistol.Press({"Fire"});
    EXPECT_EQ(pistol.Weapon().CurrentAmmo(), 10) << frameTime;

    Armed rifle(kKestrel, 0, frameTime);
    rifle.yard.yard.input().SetButton("Fire", true);
    rifle.Seconds(1);
    EXPECT_GT(rifle.Weapon().CurrentAmmo(), 0);
    // A bound and not an exact count: at least three shots must leave within the second, but the
    // magazine may not run dry.
    EXPECT_LT(rifle.Weapon().CurrentAmmo(), 28) << frameTime;
  }
}

TEST(WeaponManager, RefreshesTheHudOnEveryFireCallEvenWhenNoShotLeaves) {
  Armed armed(kKestrel, 7, kFrameTimes[1]);
  // Empties the magazine while 7 rounds stay carried. The journal is then cleared so that only the
  // entries from the five fire frames are compared: one per frame, each with 0 in the magazine and
  // 7 carried.
  armed.Weapon().AddAmmo(-30);
  armed.yard.hud.panels.clear();
  armed.yard.yard.input().SetButton("Fire", true);
  armed.Step(5);
  EXPECT_EQ(armed.yard.hud.panels, std::vector<HudJournal::Panel>(5, HudJournal::Panel{1, 0, 7}));
}

TEST(WeaponManager, AnEmptyMagazineSizeNeverFiresNorReloads) {
  ArmedYard yard;
  engine::SceneObject& item = yard.Weapon("Empty", WeaponKind{.magSize = 0});
  yard.PickUp(item);
  yard.yard.context().Inventory().AddItem(Rounds("Rifle rounds", 30));
  // Both buttons stay down for all ten frames, so neither the first press nor the holding may
  // start anything.
  yard.yard.input().SetButton("Fire", true);
  yard.yard.input().SetButton("Reload", true);
  yard.yard.game.Step(10);
  EXPECT_EQ(ArmedYard::WeaponOf(item).CurrentAmmo(), 0);
  EXPECT_FALSE(yard.WeaponLayerPlays("Reload"));
  EXPECT_EQ(yard.yard.context().Inventory().GetAmmo("Rifle rounds"), 30);
}

// Records every hit it takes.
class DamageProbe : public engine::Component, public Varnhold::IDamageable {
 public:
  void ApplyDamage(float damage, const engine::Vector3& damagePoint) override {
    hits.push_back({damage, damagePoint});
  }
  // The damage and the point passed with it, in the order of the calls. Nothing clears the list,
  // so its size is the number of hits since the probe was made.
  std::vector<std::pair<float, engine::Vector3>> hits;
};

TEST(MeleeSwing, EveryColliderInReachTakesTheDamageOnceFromThePlayersPosition) {
  for (const float frameTime : kFrameTimes) {
    Armed knife(kKnife, 0, frameTime);
    engine::World& world = knife.yard.yard.game.world();
    // Find's result is dereferenced unchecked, so the project settings must define this layer.
    const int enemy = *ProjectOf(world).layers().Find("Enemy");
    const engine::Vector3 hand = knife.item->transform().position();
    // Two targets in reach (one with two colliders), one beyond it.
    std::vector<DamageProbe*> probes;
    // Distances in metres from the knife along x: 0.3 and 0.5 are within reach, 3.0 is not.
    for (const float offset : {0.3f, 0.5f, 3.0f}) {
      engine::SceneObject& target =
          knife.yard.yard.game.test.Create("Target", hand + engine::Vector3(offset, 0, 0));
      target.SetLayer(enemy);
      target.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.2f));
      probes.push_back(&target.AddComponent<DamageProbe>());
    }
    engine::SceneObject& second =
        knife.yard.yard.game.test.Create("Second collider", hand + engine::Vector3(0.5f, 0.1f, 0));
    // This object has no probe of its own. Being a child of the second target, its hit is expected
    // to reach that target's probe.
    second.transform().SetParent(&probes[1]->transform(), true);
    second.SetLayer(enemy);
    second.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.1f));
    knife.Step(1);
    const engine::Vector3 player = knife.yard.yard.player().position();
    // Drops whatever was logged during the set-up, so the counts below belong to this swing.
    knife.yard.yard.game.log().Clear();
    knife.Press({"Fire"});
    EXPECT_TRUE(knife.yard.WeaponLayerPlays("MeleeAttack"));
    knife.Seconds(0.9f);
    ASSERT_EQ(probes[0]->hits.size(), 1u) << frameTime;
    // Damage is dealt once per collider, not once per target: the box on the target and the one on
    // its child each count.
    ASSERT_EQ(probes[1]->hits.size(), 2u) << frameTime;
    EXPECT_TRUE(probes[2]->hits.empty());
    EXPECT_FLOAT_EQ(probes[0]->hits[0].first, ArmedYard::WeaponOf(*knife.item).Data->Damage);
    // The point handed over is the player's position and not the place of contact.
    EXPECT_LT(glm::distance(probes[0]->hits[0].second, player), 0.05f);
    // One entry for each collider hit: two target boxes and the child's box. The target out of
    // reach adds none.
    EXPECT_EQ(knife.yard.yard.game.log().Count("Bacok"), 3);
    EXPECT_EQ(knife.yard.yard.game.log().Count("Second collider"), 1);
  }
}

// An enemy-layer box that writes down the damage it takes.
DamageProbe& Target(ArmedYard& yard, const engine::Vector3& position, const engine::Vector3& size) {
  engine::SceneObject& target = yard.yard.game.test.Create("Target", position);
  target.SetLayer(*ProjectOf(yard.yard.game.world()).layers().Find("Enemy"));
  target.AddComponent<engine::BoxCollider>().SetSize(size);
  return target.AddComponent<DamageProbe>();
}

// The camera once the rifle's yard has settled with the view level along +z; nullptr if it never
// settled.
const engine::Transform* LevelView(Armed& rifle) {
  if (!rifle.yard.yard.Settle()) {
    return nullptr;
  }
  // The yard has settled already, so tilt and heading are set afterwards, and two more frames let
  // the camera take them on before it is read. The returned transform is the live one: callers
  // work out their target positions before stepping further.
  rifle.yard.yard.aim().tilt.value = 0;
  rifle.yard.yard.Heading(0);
  rifle.Step(2);
  return &engine::Camera::main(rifle.yard.yard.game.world())->transform();
}

TEST(AimRay, TheShotGoesWhereTheCrosshairPointsPastWhatStandsBetweenCameraAndPlayer) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    Armed rifle("templates/weapons/WardenRifle.json", 0, frameTime);
    ArmedYard& yard = rifle.yard;
    const engine::Transform* view = LevelView(rifle);
    ASSERT_NE(view, nullptr);
    const engine::Transform& camera = *view;
    // Under the crosshair, and narrow enough that the player's own forward line, a shoulder's width
    // to the left, passes it by.
    const engine::Vector3 ahead = camera.position() + camera.forward() * 15.0f;
    DamageProbe& aimedAt = Target(yard, ahead, engine::Vector3(0.5f));
    // Between the camera and the player's back, across the view line.
    const engine::Vector3 between = camera.position() + camera.forward() * 1.5f;
    // With the view along +z this box fills the line from 1.4 m to 1.6 m in front of the camera,
    // so a ray that counted hits from the camera onwards would stop here.
    DamageProbe& behind = Target(yard, between, engine::Vector3(0.6f, 0.6f, 0.2f));
    rifle.Step(1);
    rifle.Press({"Fire"});
    EXPECT_EQ(rifle.Weapon().CurrentAmmo(), 19);
    EXPECT_TRUE(behind.hits.empty());
    ASSERT_EQ(aimedAt.hits.size(), 1u);
    // The near face of the 0.5 m box lies 0.25 m from its centre, so a hit in the middle of that
    // face passes with 0.05 m to spare.
    EXPECT_LT(glm::distance(aimedAt.hits[0].second, ahead), 0.3f);
  }
}

TEST(AimRay, PassesThroughTheTriggersOfHealthPickUpsAndOfAJumpersFeet) {
  // Each shipped template with the height of its trigger's middle above its own position.
  const std::pair<const char*, float> inTheWay[] = {
      {"templates/HealthPickUp.json", 0.5f},
      {"templates/enemies/HealthDrop.json", 0.5f},
      {"templates/enemies/Jumper.json", 0.05f},
  };
  for (const float frameTime : kFrameTimes) {
    for (const auto& [path, triggerHeight] : inTheWay) {
      SCOPED_TRACE(std::string(path) + " at " + std::to_string(frameTime));
      Armed rifle("templates/weapons/WardenRifle.json", 0, frameTime);
      ArmedYard& yard = rifle.yard;
      const engine::Transform* view = LevelView(rifle);
      ASSERT_NE(view, nullptr);
      const engine::Transform& camera = *view;
      const engine::Vector3 line = camera.position() + camera.forward() * 6.0f;
      // Lowers the object by its trigger height so that the middle of the trigger lies on the view
      // line. A HealthPickUp, for example, is placed 0.5 m below the line.
      const engine::Vector3 at = line - engine::Vector3(0, triggerHeight, 0);
      yard.yard.game.Load(engine::Json{
          {"objects", engine::Json::array({{{"template", path}, {"position", {at.x, at.y, at.z}}}})}});
      // Twice as far along the same line as the trigger at 6 m. A ray stopped by the trigger would
      // leave this probe without a hit.
      DamageProbe& target = Target(yard, camera.position() + camera.forward() * 12.0f, engine::Vector3(0.6f));
      rifle.Step(1);
      rifle.Press({"Fire"});
      EXPECT_EQ(target.hits.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace weapon_test
