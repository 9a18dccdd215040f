/*
 * Gathers what the player's code works with: animator, motor, input, cameras, weapon slots and the
 * weapon side. SetData must run first, because it fills the references that Controller() and
 * Input() dereference unchecked. The weapon side is optional and comes from the world's
 * PlayerWeaponsSource; without it Weapons() throws, while the two state methods return a null JSON
 * value. The ammo calls are passed straight on to it.
 */
#include "player/VHPlayerContext.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/content/FieldContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "player/PlayerWeaponsSource.h"
#include "player/VHCharacterController.h"
#include "player/VHInputHandler.h"

namespace Varnhold::ThirdPersonController {
namespace {

// A rig that lacks the bone gives an empty ref, so a slot may be unset even when an animator
// exists.
engine::Ref<engine::Transform> ChildOfBone(const engine::Animator& animator, engine::HumanoidBone bone,
                                           std::string_view childName) {
  const engine::Transform* boneTransform = animator.FindBone(bone);
  return boneTransform ? boneTransform->Find(childName) : nullptr;
}

}  // namespace

// The inventory and the current weapon are bound to methods, not members, so their values are
// worked out when they are read.
void VHPlayerContext::Reflect(engine::TypeBuilder<VHPlayerContext>& type) {
  type.Name("VHPlayerContext")
      .Field("_data", &VHPlayerContext::_data)
      .Field("_weaponIK", &VHPlayerContext::_weaponIK)
      .Field("_crossHairSetting", &VHPlayerContext::_crossHairSetting)
      .Field("_camera", &VHPlayerContext::_camera)
      .Working("_animator", &VHPlayerContext::_animator)
      .Working("_controller", &VHPlayerContext::_controller)
      .Working("_input", &VHPlayerContext::_input)
      .Working("_playerCamera", &VHPlayerContext::_playerCamera)
      .Working("_pov", &VHPlayerContext::_pov)
      .Working("_inventory", &VHPlayerContext::InventoryState)
      .Working("_transform", &VHPlayerContext::_transform)
      .Working("CurrentPickUpItem", &VHPlayerContext::CurrentPickUpItem)
      .Working("CurrentWeapon", &VHPlayerContext::CurrentWeaponState)
      .Working("RecoilTime", &VHPlayerContext::RecoilTime)
      .Working("Speed", &VHPlayerContext::Speed);
}

CharacterController::VHCharacterController& VHPlayerContext::Controller() const {
  return *_controller;
}

VHInputHandler& VHPlayerContext::Input() const {
  return *_input;
}

// Code that can run in a world without weapons has to avoid this call or expect the exception;
// InventoryState and CurrentWeaponState test _weapons themselves.
PlayerWeapons& VHPlayerContext::Weapons() const {
  if (_weapons == nullptr) {
    throw engine::StaleReferenceError("PlayerWeapons (no weapons library registered)");
  }
  return *_weapons;
}

nlohmann::json VHPlayerContext::InventoryState() const {
  return _weapons ? _weapons->DescribeInventory() : nlohmann::json();
}

nlohmann::json VHPlayerContext::CurrentWeaponState() const {
  return _weapons ? _weapons->DescribeCurrentWeapon(CurrentWeapon) : nlohmann::json();
}

void VHPlayerContext::SetData(engine::Transform& transform) {
  _animator = VHThirdPersonAnimator(transform);
  _controller = transform.sceneObject().GetComponent<CharacterController::VHCharacterController>();
  _input = transform.sceneObject().GetComponent<VHInputHandler>();
  // _camera comes from content and must be set by now. The aim is taken from that camera's object,
  // whereas _playerCamera is the world's main camera.
  _pov = _camera->sceneObject().GetComponent<engine::PanTiltAim>();
  _playerCamera = engine::Camera::main(transform.world());
  _transform = transform;
  const auto* weaponsSource = transform.world().FindSystem<PlayerWeaponsSource>();
  // The maker receives this context, so the animator, controller, input, cameras and transform are
  // assigned before it runs. The weapon slots are filled only afterwards, so the maker cannot read
  // them yet.
  _weapons = weaponsSource ? weaponsSource->Make(*this) : nullptr;
  _weaponSlots = GetWeaponSlots(transform);
}

// Finds the attachment points by child name under fixed humanoid bones, so a character model has
// to use exactly these names. Without an animator all slots stay empty.
VHWeaponSlots VHPlayerContext::GetWeaponSlots(const engine::Transform& transform) {
  const engine::Animator* animator = transform.sceneObject().GetComponent<engine::Animator>();
  if (animator == nullptr) {
    return {};
  }
  using engine::HumanoidBone;
  VHWeaponSlots slots;
  slots.RightHandReference = ChildOfBone(*animator, HumanoidBone::RightHand, "RightHandRef");
  slots.PrimarySlot1 = ChildOfBone(*animator, HumanoidBone::Spine, "PrimarySlot1");
  slots.PrimarySlot2 = ChildOfBone(*animator, HumanoidBone::Spine, "PrimarySlot2");
  slots.SecondarySlot = ChildOfBone(*animator, HumanoidBone::LeftUpperLeg, "SecondarySlot");
  slots.MeleeSlot = ChildOfBone(*animator, HumanoidBone::Spine, "MeleeSlot");
  return slots;
}

void VHPlayerContext::SetAnimator() {
  // Empty hands give index 0, and a held weapon whose weaponIndex is 2 gives 2. Weapons() is
  // reached only when a weapon is held, so this does not throw for a player without a weapon side.
  SetAnimator(CurrentWeapon ? Weapons().Describe(*CurrentWeapon.Get()).weaponIndex : 0);
}

void VHPlayerContext::SetAnimator(int index) {
  _animator.SetWeaponIdex(index);
}

void VHPlayerContext::UpdateAmmo(VHWeapon& weapon) {
  Weapons().UpdateAmmo(weapon);
}

void VHPlayerContext::UpdateAmmo() {
  Weapons().UpdateAmmo();
}

void VHPlayerContext::GenerateRecoil(float time) {
  // A new recoil replaces the time left and does not add to it: 0.2 followed by 0.1 leaves 0.1.
  RecoilTime = time;
}

}  // namespace Varnhold::ThirdPersonController
