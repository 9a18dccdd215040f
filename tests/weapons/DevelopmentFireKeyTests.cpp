#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/input/InputManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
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

constexpr float kFrameTime = 1.0f / 30.0f;

// The first level with a weapon put into the player's right hand, its data made here.
class DevelopmentFire : public ::testing::Test {
 protected:
  DevelopmentFire() {
    game.world().System<engine::SceneSwitcher>().LoadScene("FirstLevel");
    game.world().Step(0);
    Step(1);
  }
  ~DevelopmentFire() override { engine::DebugDraw::SetEnabled(false); }

  VHWeapon& HoldWeapon(FireType fireType) {
    auto data = std::make_shared<VHWeaponData>();
    data->FireType = fireType;
    data->FireRate = 0.25f;
    data->MagSize = 30;
    data->Range = 100;
    VHThirdPersonController& player = *game.world().FindFirst<VHThirdPersonController>();
    engine::SceneObject& weapon = game.test.Create("Dev Rifle");
    weapon.transform().SetParent(player.Context().WeaponSlots().RightHandReference.Get(), false);
    engine::SceneObject& muzzle = game.test.Create("Muzzle");
    muzzle.transform().SetParent(&weapon.transform(), false);
    muzzle.transform().SetLocalPosition(engine::Vector3(0, 0, 0.6f));
    auto& rifle = weapon.AddComponent<VHWeapon>();
    rifle.Data = engine::AssetRef<VHWeaponData>(data, "test rifle");
    rifle._muzzelFlash = &muzzle.AddComponent<engine::ParticleSystem>();
    Step(1);
    return rifle;
  }
  void Board(const std::string& name, const engine::Vector3& center, const char* layer) {
    engine::SceneObject& board = game.test.Create(name, center);
    board.SetLayer(*ProjectOf(game.world()).layers().Find(layer));
    board.transform().SetRotation(engine::Camera::main(game.world())->transform().rotation());
    board.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(3, 3, 0.1f));
  }
  void Step(int frames) { game.test.Step(frames, kFrameTime); }
  engine::InputSimulation& input() { return game.world().System<engine::InputManager>().simulation(); }

  player_test::PlayerTestWorld game;
};

TEST_F(DevelopmentFire, HoldingFFiresTheWeaponInTheHandOnlyInTheDevelopmentView) {
  struct Case {
    FireType fireType;
    bool developmentView;
    int shotsInASecond;
  };
  for (const Case& tried : {Case{FireType::Auto, false, 0}, Case{FireType::Auto, true, 4},
                            Case{FireType::Semi, true, 1}, Case{FireType::None, true, 0}}) {
    SCOPED_TRACE(static_cast<int>(tried.fireType));
    engine::DebugDraw::SetEnabled(tried.developmentView);
    VHWeapon& rifle = HoldWeapon(tried.fireType);
    input().SetKey(engine::Key::F, true);
    Step(30);
    input().SetKey(engine::Key::F, false);
    Step(1);
    EXPECT_EQ(rifle.CurrentAmmo(), 30 - tried.shotsInASecond);
    game.world().DestroyNow(rifle.sceneObject());
  }
}

TEST_F(DevelopmentFire, AimsWhereTheMainCameraLooksAgainstThePlayersDamageLayer) {
  engine::DebugDraw::SetEnabled(true);
  VHWeapon& rifle = HoldWeapon(FireType::Semi);
  const engine::Camera& camera = *engine::Camera::main(game.world());
  // A board on the default layer across the view, and one in front of it the damage layer leaves out.
  const engine::Vector3 ahead = camera.transform().position() + camera.transform().forward() * 12.0f;
  Board("Board", ahead, "Default");
  Board("Glass", ahead - camera.transform().forward() * 4.0f, "Ground");
  Step(1);
  engine::RayHit aimed;
  const bool found = engine::Physics(game.world())
                         .Raycast(camera.transform().position(), camera.transform().forward(), aimed, 100,
                                  rifle.player->Context().Data().DamageLayer);
  ASSERT_TRUE(found);
  ASSERT_EQ(aimed.collider->sceneObject().name(), "Board");
  const engine::Vector3 muzzle = rifle._muzzelFlash->transform().position();
  input().SetKey(engine::Key::F, true);
  Step(1);
  ASSERT_EQ(rifle.CurrentAmmo(), 29);
  EXPECT_LT(glm::distance(rifle._directionToTarget, aimed.point - muzzle), 1e-3f);
}

}  // namespace
}  // namespace weapon_test
