/*
 * Translates gameplay calls into writes and reads of animator parameters, addressed by the hashed
 * ids stored in each instance. No animation state is mirrored in C++: the switching, reloading and
 * melee queries ask the animator itself, so they report the parameter's present value. A usable
 * bridge comes from the constructor that takes a transform, which looks the animator up on that
 * object.
 */
#include "player/VHThirdPersonAnimator.h"

#include "engine/anim/AnimatorIK.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace Varnhold::ThirdPersonController {

void VHThirdPersonAnimator::Reflect(engine::TypeBuilder<VHThirdPersonAnimator>& type) {
  type.Name("VHThirdPersonAnimator").Working("_animator", &VHThirdPersonAnimator::_animator);
}

VHThirdPersonAnimator::VHThirdPersonAnimator(engine::Transform& transform)
    : _animator(transform.sceneObject().GetComponent<engine::Animator>()) {}

// Holds pointers to members rather than ids, since the table is static while the ids belong to
// each instance. The order is a contract: position n must name the id of switch n + 1.
const std::array<std::int32_t VHThirdPersonAnimator::*, VHThirdPersonAnimator::kSwitchCount>
    VHThirdPersonAnimator::kSwitchIds{
        &VHThirdPersonAnimator::_animIDSwitch1,  &VHThirdPersonAnimator::_animIDSwitch2,
        &VHThirdPersonAnimator::_animIDSwitch3,  &VHThirdPersonAnimator::_animIDSwitch4,
        &VHThirdPersonAnimator::_animIDSwitch5,  &VHThirdPersonAnimator::_animIDSwitch6,
        &VHThirdPersonAnimator::_animIDSwitch7,  &VHThirdPersonAnimator::_animIDSwitch8,
        &VHThirdPersonAnimator::_animIDSwitch9,  &VHThirdPersonAnimator::_animIDSwitch10,
        &VHThirdPersonAnimator::_animIDSwitch11, &VHThirdPersonAnimator::_animIDSwitch12,
        &VHThirdPersonAnimator::_animIDSwitch13, &VHThirdPersonAnimator::_animIDSwitch14,
        &VHThirdPersonAnimator::_animIDSwitch15, &VHThirdPersonAnimator::_animIDSwitch16};

void VHThirdPersonAnimator::Move(float hor, float ver, float dampTime) {
  const float step = _animator->time().deltaTime();
  _animator->SetFloat(_animIDVer, ver, dampTime, step);
  _animator->SetFloat(_animIDHor, hor, dampTime, step);
}

void VHThirdPersonAnimator::OnGround(bool state, float distance) {
  _animator->SetBool(_animIDIsGrounded, state);
  _animator->SetFloat(_animIDGroundDistance, distance);
}

void VHThirdPersonAnimator::OnJump() {
  _animator->SetTrigger(_animIDJump);
}

void VHThirdPersonAnimator::OnItemPickUp() {
  _animator->SetTrigger(_animIDItemPickUp);
}

void VHThirdPersonAnimator::WeaponSwitch(int index) {
  if (index < 1 || index > kSwitchCount) {
    return;
  }
  // Index 1 reads entry 0 and index 16 reads entry 15; the range test above keeps the subtraction
  // inside the table.
  _animator->SetTrigger(this->*kSwitchIds[static_cast<std::size_t>(index - 1)]);
}

bool VHThirdPersonAnimator::IsSwitching() const {
  return _animator->GetBool(_animIDIsSwitching);
}

void VHThirdPersonAnimator::OnSwitch(bool state) {
  _animator->SetBool(_animIDIsSwitching, state);
}

void VHThirdPersonAnimator::SetWeaponIdex(int index) {
  _animator->SetFloat(_animIDWeaponIndex, static_cast<float>(index));
}

void VHThirdPersonAnimator::setLeftHand(const engine::Vector3& position, const engine::Quaternion& rotation) {
  // Position and rotation have separate weights, so both are raised here; a goal set without its
  // weight would depend on whatever weight was in force before.
  _animator->SetGoalPositionWeight(engine::IkGoal::LeftHand, 1);
  _animator->SetGoalPosition(engine::IkGoal::LeftHand, position);
  _animator->SetGoalRotationWeight(engine::IkGoal::LeftHand, 1);
  _animator->SetGoalRotation(engine::IkGoal::LeftHand, rotation);
}

void VHThirdPersonAnimator::OnReload() {
  _animator->SetTrigger(_animIDReload);
}

void VHThirdPersonAnimator::SetReload(bool state) {
  _animator->SetBool(_animIDIsReload, state);
}

bool VHThirdPersonAnimator::IsReloading() const {
  return _animator->GetBool(_animIDIsReload);
}

void VHThirdPersonAnimator::OnMeleeAttack() {
  _animator->SetTrigger(_animIDMeleeAttack);
}

// Firing the attack trigger does not touch this flag; it is a separate parameter that this class
// reads and never writes.
bool VHThirdPersonAnimator::IsMeleeAttacking() const {
  return _animator->GetBool(_animIDIsMeleeAttacking);
}

}  // namespace Varnhold::ThirdPersonController
