#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/PanTiltAim.h"
#include "player/CrossHairSettings.h"
#include "player/LookAtIK.h"
#include "player/PlayerWeapons.h"
#include "player/VHPlayerData.h"
#include "player/VHThirdPersonAnimator.h"
#include "player/VHWeaponSlots.h"

class VHInputHandler;

namespace Varnhold::CharacterController {
class VHCharacterController;
}

namespace Varnhold::ThirdPersonController {

// Everything a player-side piece needs to reach every other. Embedded in the player root, whose
// states hold it by reference; the first four fields come from content, SetData fills the rest.
// The accessors of the filled parts throw engine::StaleReferenceError when the part is missing;
// the weapon parts are missing in a world whose weapons library provided none.
class VHPlayerContext {
 public:
  static void Reflect(engine::TypeBuilder<VHPlayerContext>& type);

  [[nodiscard]] const VHPlayerData& Data() const { return *_data; }
  [[nodiscard]] const IKHepler::LookAtIK& WeaponIK() const { return _weaponIK; }
  [[nodiscard]] CrossHairSettings& CrossHair() { return _crossHairSetting; }
  [[nodiscard]] VHThirdPersonAnimator& Animator() { return _animator; }
  [[nodiscard]] CharacterController::VHCharacterController& Controller() const;
  [[nodiscard]] VHInputHandler& Input() const;
  [[nodiscard]] engine::Camera& PlayerCamera() const { return *_playerCamera; }
  [[nodiscard]] engine::PanTiltAim& Pov() const { return *_pov; }
  [[nodiscard]] VHItemPickUpManager& PickUpManager() const { return Weapons().PickUpManager(); }
  [[nodiscard]] VHPlayerInventory& Inventory() const { return Weapons().Inventory(); }
  [[nodiscard]] engine::Transform& Transform() const { return *_transform; }
  [[nodiscard]] VHWeaponHandler& WeaponHandler() const { return Weapons().WeaponHandler(); }
  [[nodiscard]] const VHWeaponSlots& WeaponSlots() const { return _weaponSlots; }
  // The weapon side: inventory, handler and pick-ups, the weapon states and events.
  [[nodiscard]] PlayerWeapons& Weapons() const;
  [[nodiscard]] bool HasWeapons() const { return _weapons != nullptr; }

  // Fills the run-time parts from the player's root object: animator bridge, motor, input
  // handler, the camera's aim, the main camera, the root and the weapon attachment points.
  void SetData(engine::Transform& transform);
  // The attachment points: named direct children of humanoid bones of `transform`'s animator.
  [[nodiscard]] static VHWeaponSlots GetWeaponSlots(const engine::Transform& transform);
  // Sets the float parameter "WeaponIndex" to the current weapon's, or 0 with empty hands.
  void SetAnimator();
  // Sets the float parameter "WeaponIndex".
  void SetAnimator(int index);
  // Refreshes the HUD panel of `weapon`, or of every active weapon in the player's hierarchy.
  void UpdateAmmo(VHWeapon& weapon);
  void UpdateAmmo();
  void GenerateRecoil(float time);

 private:
  engine::AssetRef<VHPlayerData> _data;
  IKHepler::LookAtIK _weaponIK;
  CrossHairSettings _crossHairSetting;
  engine::Ref<engine::FollowCamera> _camera;
  VHThirdPersonAnimator _animator;
  engine::Ref<CharacterController::VHCharacterController> _controller;
  engine::Ref<VHInputHandler> _input;
  engine::Ref<engine::Camera> _playerCamera;
  engine::Ref<engine::PanTiltAim> _pov;
  engine::Ref<engine::Transform> _transform;
  VHWeaponSlots _weaponSlots;
  std::unique_ptr<PlayerWeapons> _weapons;

  [[nodiscard]] nlohmann::json InventoryState() const;
  [[nodiscard]] nlohmann::json CurrentWeaponState() const;

 public:
  engine::Ref<engine::SceneObject> CurrentPickUpItem;  // the pick-up item the player stands in
  engine::Ref<VHWeapon> CurrentWeapon;                 // the weapon in the right hand, every frame
  float RecoilTime = 0;                                // seconds of camera recoil left
  float Speed = 0;                                     // 0..1, clamped squared length of the move input
};

}  // namespace Varnhold::ThirdPersonController
