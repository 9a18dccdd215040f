/*
 * Turns a key into shots through a chain of early exits: debug drawing on, a usable weapon in the
 * hand, the trigger pulled. Only then is the aim point found and handed to the weapon's Fire.
 * Player, hand and weapon are looked up afresh in each such frame, so a weapon switch needs no
 * notice here.
 */
#include "weapons/DevelopmentFireKey.h"

#include "enemies/CommonFunctions.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "player/VHThirdPersonController.h"
#include "weapons/VHWeapon.h"

using Varnhold::ThirdPersonController::FireType;
using Varnhold::ThirdPersonController::VHThirdPersonController;
using Varnhold::ThirdPersonController::VHWeapon;

void DevelopmentFireKey::Reflect(engine::TypeBuilder<DevelopmentFireKey>& type) {
  type.Name("DevelopmentFireKey");
}

void DevelopmentFireKey::OnFrame() {
  if (!engine::DebugDraw::enabled()) {
    return;
  }
  VHWeapon* weapon = WeaponInHand();
  // The order matters: TriggerPulled and AimPoint read weapon.Data without checking it themselves.
  if (weapon == nullptr || !weapon->Data || !TriggerPulled(*weapon)) {
    return;
  }
  // The player reference needs no check, as WeaponInHand returns only weapons that have one. The
  // same mask serves the aiming ray and the shot.
  const engine::LayerMask damageLayer = weapon->player->Context().Data().DamageLayer;
  weapon->Fire(AimPoint(*weapon, damageLayer), damageLayer);
}

VHWeapon* DevelopmentFireKey::WeaponInHand() const {
  VHThirdPersonController* player = world().FindFirst<VHThirdPersonController>();
  if (player == nullptr) {
    return nullptr;
  }
  const engine::Ref<engine::Transform>& hand = player->Context().WeaponSlots().RightHandReference;
  engine::SceneObject* held =
      hand ? Varnhold::CommonFunctions::GetActiveChildTransform(hand->sceneObject()) : nullptr;
  VHWeapon* weapon = held ? held->GetComponent<VHWeapon>() : nullptr;
  return weapon != nullptr && weapon->player ? weapon : nullptr;
}

// GetKey is true in every frame the key is down, GetKeyDown only in the frame it goes down, which
// gives Semi one pull per press.
bool DevelopmentFireKey::TriggerPulled(const VHWeapon& weapon) const {
  const engine::InputManager& input = world().System<engine::InputManager>();
  switch (weapon.Data->FireType) {
    case FireType::Auto:
      return input.GetKey(engine::Key::F);
    case FireType::Semi:
      return input.GetKeyDown(engine::Key::F);
    case FireType::None:
      return false;
  }
  return false;
}

engine::Vector3 DevelopmentFireKey::AimPoint(const VHWeapon& weapon, engine::LayerMask damageLayer) const {
  const engine::Camera* camera = engine::Camera::main(world());
  engine::RayHit hit;
  // The range is measured from the camera, not from the weapon. With a Range of 50, a surface 51
  // away from the camera counts as a miss.
  if (camera == nullptr ||
      !engine::Physics(world()).Raycast(camera->transform().position(), camera->transform().forward(), hit,
                                        weapon.Data->Range, damageLayer)) {
    return engine::Vector3(0);
  }
  return hit.point;
}
