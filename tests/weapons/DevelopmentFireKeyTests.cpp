#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/StateDump.h"
#include "enemies/CommonFunctions.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/input/InputManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/PanTiltAim.h"
#include "engine/render/ParticleSystem.h"
#include "player/VHThirdPersonController.h"
#include "tests/player/PlayerTestWorld.h"
#include "weapons/VHWeapon.h"

namespace weapon_test {
namespace {

using Varnhold::ThirdPersonController::FireType;
using Varnhold::ThirdPersonController::VHThirdPersonController;
using Varnhold::ThirdPersonController::VHWeapon;
using Varnhold::ThirdPersonController::VHWeaponData;

// The first level as shipped, with the rifle lying there taken into the player's hand by the
// pick-up animation's equip event.
class FirstLevelRifle : public ::testing::TestWithParam<float> {
 protected:
  FirstLevelRifle() {
    game.world().System<engine::SceneSwitcher>().LoadScene("FirstLevel");
    game.world().Step(0);
    Step(1);
    VHThirdPersonController& player = *game.world().FindFirst<VHThirdPersonController>();
    player.Context().CurrentPickUpItem = game.world().Find("Kestrel Rifle");
    player.OnItemEquip();
    Step(1);
    engine::SceneObject* held = Varnhold::CommonFunctions::GetActiveChildTransform(
        player.Context().WeaponSlots().RightHandReference->sceneObject());
    rifle = held ? held->GetComponent<VHWeapon>() : nullptr;
  }
  ~FirstLevelRifle() override { engine::DebugDraw::SetEnabled(false); }

  // Gives the held rifle a private copy of its data with another fire type and spread.
  void MakeRifle(FireType fireType, float spread) {
    auto data = std::make_shared<VHWeaponData>(*rifle->Data);
    data->FireType = fireType;
    data->WeaponSpread = spread;
    rifle->Data = engine::AssetRef<VHWeaponData>(data, rifle->Data.path());
  }
  void Board(const std::string& name, const engine::Vector3& center, const char* layer) {
    engine::SceneObject& board = game.test.Create(name, center);
    board.SetLayer(*ProjectOf(game.world()).layers().Find(layer));
    board.transform().SetRotation(engine::Camera::main(game.world())->transform().rotation());
    board.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(3, 3, 0.1f));
  }
  void Step(int frames) { game.test.Step(frames, GetParam()); }
  engine::InputSimulation& input() { return game.world().System<engine::InputManager>().simulation(); }

  player_test::PlayerTestWorld game;
  VHWeapon* rifle = nullptr;
};

TEST_P(FirstLevelRifle, FHeldFiresTheWeaponInTheHandOnlyInTheDevelopmentView) {
  ASSERT_NE(rifle, nullptr);
  ASSERT_EQ(rifle->Data->FireType, FireType::Auto);
  struct Case {
    FireType fireType;
    bool developmentView;
    bool firesRepeatedly;
  };
  for (const Case& tried : {Case{FireType::Auto, false, false}, Case{FireType::Auto, true, true},
                            Case{FireType::Semi, true, false}, Case{FireType::None, true, false}}) {
    SCOPED_TRACE(static_cast<int>(tried.fireType));
    MakeRifle(tried.fireType, rifle->Data->WeaponSpread);
    rifle->AddAmmo(rifle->Data->MagSize - rifle->CurrentAmmo());
    engine::DebugDraw::SetEnabled(tried.developmentView);
    input().SetKey(engine::Key::F, true);
    const int frames = static_cast<int>(std::lround(1 / GetParam()));
    Step(frames);
    input().SetKey(engine::Key::F, false);
    Step(1);
    const int shots = rifle->Data->MagSize - rifle->CurrentAmmo();
    if (tried.firesRepeatedly) {
      // A second holds one shot per fire interval: the clock's frames are a hair longer than their
      // nominal time, so the interval's last frame already lies past it.
      EXPECT_EQ(shots, std::lround(1 / rifle->Data->FireRate));
    } else {
      EXPECT_EQ(shots, tried.developmentView && tried.fireType == FireType::Semi ? 1 : 0);
    }
  }
}

TEST_P(FirstLevelRifle, FAimsWhereTheMainCameraLooksAgainstThePlayersDamageLayer) {
  engine::DebugDraw::SetEnabled(true);
  const engine::Camera& camera = *engine::Camera::main(game.world());
  // A board on the default layer across the view, and one in front of it the damage layer leaves out.
  const engine::Vector3 ahead = camera.transform().position() + camera.transform().forward() * 12.0f;
  Board("Board", ahead, "Default");
  Board("Glass", ahead - camera.transform().forward() * 4.0f, "Ground");
  Step(1);
  engine::RayHit aimed;
  ASSERT_TRUE(engine::Physics(game.world())
                  .Raycast(camera.transform().position(), camera.transform().forward(), aimed,
                           rifle->Data->Range, rifle->player->Context().Data().DamageLayer));
  ASSERT_EQ(aimed.collider->sceneObject().name(), "Board");
  const engine::Vector3 muzzle = rifle->_muzzelFlash->transform().position();
  input().SetKey(engine::Key::F, true);
  Step(1);
  ASSERT_EQ(rifle->CurrentAmmo(), rifle->Data->MagSize - 1);
  // The muzzle is read a frame before the shot; the held rifle's muzzle, well ahead of the hand,
  // drifts by millimetres with the settling pose in between.
  EXPECT_LT(glm::distance(rifle->_directionToTarget, aimed.point - muzzle), 1e-2f);

  // The state dump shows the shot: the magazine, the shooting flag and what the bullet met.
  const nlohmann::json dump = varnhold_app::StateDump::Capture(game.world(), game.store().entries(), {});
  const nlohmann::json* weapon = nullptr;
  for (const nlohmann::json& object : dump["objects"]) {
    for (const nlohmann::json& component : object["components"]) {
      weapon = component["type"] == "VHWeapon" && object["name"] == "Kestrel Rifle" ? &component : weapon;
    }
  }
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ((*weapon)["fields"]["_currentAmmo"], rifle->Data->MagSize - 1);
  EXPECT_EQ((*weapon)["fields"]["isShooting"], true);
  EXPECT_EQ((*weapon)["fields"]["_hit"]["collider"], "Board");
}

// Every target of the firing range, shot at as the weapon manager would, takes the effect of its
// surface from the shipped templates, carried by the target; the shot throws the shipped case.
TEST_P(FirstLevelRifle, MarksEverySurfaceOfTheFiringRangeWithItsOwnEffect) {
  const std::map<std::string, std::string> effectOf{{"Metal", "MetalHit"},
                                                    {"Stone", "StoneHit"},
                                                    {"Dirt", "DirtHit"},
                                                    {"Wood", "WoodHit"},
                                                    {"Character", "FleshHit"}};
  // On the firing line facing the targets, with a steady hand.
  rifle->player->transform().SetPositionAndRotation(engine::Vector3(-19, 0, 19.5f), engine::math::Identity());
  game.world().FindFirst<engine::PanTiltAim>()->pan.value = 0;
  game.test.StepSeconds(0.5f, GetParam());
  MakeRifle(FireType::Auto, 0);
  std::set<std::string> struck;
  for (engine::Collider* target : game.world().FindAll<engine::Collider>()) {
    if (!target->sharedMaterial() || !effectOf.contains(target->sharedMaterial()->name()) ||
        target->triggerVolume()) {
      continue;
    }
    Step(static_cast<int>(std::ceil(rifle->Data->FireRate / GetParam())) + 1);
    rifle->AddAmmo(1);
    rifle->Fire(target->bounds().center, rifle->player->Context().Data().DamageLayer);
    const engine::Collider* hit = rifle->_hit.collider.Get();
    if (hit == nullptr || !hit->sharedMaterial() || !effectOf.contains(hit->sharedMaterial()->name())) {
      continue;
    }
    const std::string& effect = effectOf.at(hit->sharedMaterial()->name());
    bool placed = false;
    for (const engine::Transform* child : hit->transform().children()) {
      placed = placed || child->sceneObject().name() == effect;
    }
    EXPECT_TRUE(placed) << effect << " on " << hit->sceneObject().name();
    struck.insert(hit->sharedMaterial()->name());
  }
  EXPECT_EQ(struck.size(), effectOf.size());
  EXPECT_FALSE(game.world().Find("Spent Case") == nullptr);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FirstLevelRifle, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f));

}  // namespace
}  // namespace weapon_test
