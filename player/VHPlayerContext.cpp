#include "player/VHPlayerContext.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "player/VHCharacterController.h"
#include "player/VHInputHandler.h"

namespace Varnhold::ThirdPersonController {
namespace {

engine::Ref<engine::Transform> ChildOfBone(const engine::Animator& animator, engine::HumanBodyBones bone,
                                           std::string_view childName) {
  const engine::Transform* boneTransform = animator.GetBoneTransform(bone);
  return boneTransform ? boneTransform->Find(childName) : nullptr;
}

}  // namespace

void VHPlayerContext::Reflect(engine::TypeBuilder<VHPlayerContext>& type) {
  type.Name("VHPlayerContext")
      .Field("_data", &VHPlayerContext::_data)
      .Field("_weaponIK", &VHPlayerContext::_weaponIK)
      .Field("_crossHairSetting", &VHPlayerContext::_crossHairSetting)
      .Field("_camera", &VHPlayerContext::_camera);
}

CharacterController::VHCharacterController& VHPlayerContext::Controller() const {
  return *_controller;
}

VHInputHandler& VHPlayerContext::Input() const {
  return *_input;
}

void VHPlayerContext::SetData(engine::Transform& transform) {
  _animator = VHThirdPersonAnimator(transform);
  _controller = transform.gameObject().GetComponent<CharacterController::VHCharacterController>();
  _input = transform.gameObject().GetComponent<VHInputHandler>();
  _pov = _camera->gameObject().GetComponent<engine::PanTiltAim>();
  _playerCamera = engine::Camera::main(transform.world());
  _transform = transform;
  _weaponSlots = GetWeaponSlots(transform);
}

VHWeaponSlots VHPlayerContext::GetWeaponSlots(const engine::Transform& transform) {
  const engine::Animator* animator = transform.gameObject().GetComponent<engine::Animator>();
  if (animator == nullptr) {
    return {};
  }
  using engine::HumanBodyBones;
  VHWeaponSlots slots;
  slots.RightHandReference = ChildOfBone(*animator, HumanBodyBones::RightHand, "RightHandRef");
  slots.PrimarySlot1 = ChildOfBone(*animator, HumanBodyBones::Spine, "PrimarySlot1");
  slots.PrimarySlot2 = ChildOfBone(*animator, HumanBodyBones::Spine, "PrimarySlot2");
  slots.SecondarySlot = ChildOfBone(*animator, HumanBodyBones::LeftUpperLeg, "SecondarySlot");
  slots.MeleeSlot = ChildOfBone(*animator, HumanBodyBones::Spine, "MeleeSlot");
  return slots;
}

void VHPlayerContext::SetAnimator(int index) {
  _animator.SetWeaponIdex(index);
}

void VHPlayerContext::GenerateRecoil(float time) {
  RecoilTime = time;
}

}  // namespace Varnhold::ThirdPersonController
