#pragma once

// A small firing range for the weapon tests, over the fixture content in tests/fixtures/weapons: a
// player root holding the crosshair, the fixture rifle, walls of any material and layer, and a
// stand-in for the weapon manager that pulls the trigger in its frame.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enemies/IDamageable.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "player/VHThirdPersonController.h"
#include "tests/support/TestWorld.h"
#include "weapons/VHWeapon.h"

namespace weapon_test {

// The frame times every per-frame rule is checked at.
inline constexpr float kFrameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f};

// Pulls the trigger as the weapon manager does: while held, every frame for Auto, once per press
// for Semi, toward a fixed aim point.
class TriggerFinger final : public engine::Component {
 public:
  engine::Ref<Varnhold::ThirdPersonController::VHWeapon> weapon;
  engine::Vector3 aimPoint{0};
  engine::LayerMask damageLayer = engine::LayerMask::All();
  bool held = false;

  void OnFrame() override;

 private:
  bool wasHeld_ = false;
};

// Writes down every damage it is handed.
class DamageJournal final : public engine::Component, public Varnhold::IDamageable {
 public:
  std::vector<float> damages;
  void ApplyDamage(float damage, const engine::Vector3& /*damagePoint*/) override {
    damages.push_back(damage);
  }
};

class WeaponRange {
 public:
  static constexpr float kMinSpread = 40;   // crosshair pixels standing still
  static constexpr float kMaxSpread = 120;  // crosshair pixels at the widest

  explicit WeaponRange(float frameTime = 1.0f / 60.0f);

  [[nodiscard]] engine::World& world() { return test.world(); }
  [[nodiscard]] float frameTime() const { return frameTime_; }
  void Step(int frames = 1) { test.Step(frames, frameTime_); }
  void StepSeconds(float seconds) { test.StepSeconds(seconds, frameTime_); }

  // The player root, only there to hold the crosshair and the recoil time: it never runs.
  Varnhold::ThirdPersonController::VHThirdPersonController& Player();
  [[nodiscard]] Varnhold::ThirdPersonController::CrossHairSettings& CrossHair();
  // A copy of the fixture rifle at `position` facing +z, its body held still; `tune` may change a private
  // copy of its data before the rifle's first frame.
  Varnhold::ThirdPersonController::VHWeapon& Rifle(
      const engine::Vector3& position = engine::Vector3(0, 1, 0),
      const std::function<void(Varnhold::ThirdPersonController::VHWeaponData&)>& tune = {});
  TriggerFinger& Finger(Varnhold::ThirdPersonController::VHWeapon& weapon, const engine::Vector3& aimPoint);
  // A static box; `material` names its physic material (none: no material), `layer` its layer.
  engine::SceneObject& Wall(const std::string& name, const engine::Vector3& center,
                            const engine::Vector3& size, const std::optional<std::string>& material,
                            const std::string& layer = "Default");
  [[nodiscard]] engine::LayerMask Mask(const std::vector<std::string>& layers);
  // Every object of that name in the world, in hierarchy order.
  [[nodiscard]] std::vector<engine::SceneObject*> Named(const std::string& name);

  engine::testing::TestWorld test{engine::testing::TestWorld::Fixture("weapons")};

 private:
  float frameTime_;
  engine::Ref<Varnhold::ThirdPersonController::VHThirdPersonController> player_;
};

}  // namespace weapon_test
