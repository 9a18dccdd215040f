#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Varnhold::ThirdPersonController {

// The one path through which the player's code sets and reads the parameters of its animation
// state machine: a method per game event. A plain object owned by the player context; the
// parameter ids are computed once, when it is made.
class VHThirdPersonAnimator {
 public:
  static constexpr int kSwitchCount = 16;

  // A bridge without a state machine: every call on it fails as a stale reference would.
  VHThirdPersonAnimator() = default;
  // Takes the state machine on `transform`'s object.
  explicit VHThirdPersonAnimator(engine::Transform& transform);

  // "Ver" then "Hor" glide toward the values over `dampTime` seconds of the caller's step.
  void Move(float hor, float ver, float dampTime);
  void OnGround(bool state, float distance);
  void OnJump();
  void OnItemPickUp();
  // Fires "Switch1".."Switch16" for 1..16; any other index does nothing.
  void WeaponSwitch(int index);
  [[nodiscard]] bool IsSwitching() const;
  void OnSwitch(bool state);
  void SetWeaponIdex(int index);
  // The left-hand goal for the pose being solved; only meaningful inside the IK pass.
  void setLeftHand(const engine::Vector3& position, const engine::Quaternion& rotation);
  void OnReload();
  void SetReload(bool state);
  [[nodiscard]] bool IsReloading() const;
  void OnMeleeAttack();
  [[nodiscard]] bool IsMeleeAttacking() const;
  // A switch, reload or melee swing is playing: the other weapon actions wait until it is over.
  [[nodiscard]] bool IsBusy() const { return IsSwitching() || IsReloading() || IsMeleeAttacking(); }

  static void Reflect(engine::TypeBuilder<VHThirdPersonAnimator>& type);

 private:
  engine::Ref<engine::Animator> _animator;
  std::int32_t _animIDHor = engine::Animator::HashName("Hor");
  std::int32_t _animIDVer = engine::Animator::HashName("Ver");
  std::int32_t _animIDFreeMovement = engine::Animator::HashName("FreeMovement");
  std::int32_t _animIDJump = engine::Animator::HashName("Jump");
  std::int32_t _animIDGroundDistance = engine::Animator::HashName("GroundDistance");
  std::int32_t _animIDIsGrounded = engine::Animator::HashName("IsGrounded");
  std::int32_t _animIDItemPickUp = engine::Animator::HashName("ItemPickUp");
  std::int32_t _animIDIsSwitching = engine::Animator::HashName("IsSwitching");
  std::int32_t _animIDWeaponIndex = engine::Animator::HashName("WeaponIndex");
  std::int32_t _animIDReload = engine::Animator::HashName("Reload");
  std::int32_t _animIDIsReload = engine::Animator::HashName("IsReload");
  std::int32_t _animIDMeleeAttack = engine::Animator::HashName("MeleeAttack");
  std::int32_t _animIDIsMeleeAttacking = engine::Animator::HashName("IsMeleeAttacking");
  std::int32_t _animIDSwitch1 = engine::Animator::HashName("Switch1");
  std::int32_t _animIDSwitch2 = engine::Animator::HashName("Switch2");
  std::int32_t _animIDSwitch3 = engine::Animator::HashName("Switch3");
  std::int32_t _animIDSwitch4 = engine::Animator::HashName("Switch4");
  std::int32_t _animIDSwitch5 = engine::Animator::HashName("Switch5");
  std::int32_t _animIDSwitch6 = engine::Animator::HashName("Switch6");
  std::int32_t _animIDSwitch7 = engine::Animator::HashName("Switch7");
  std::int32_t _animIDSwitch8 = engine::Animator::HashName("Switch8");
  std::int32_t _animIDSwitch9 = engine::Animator::HashName("Switch9");
  std::int32_t _animIDSwitch10 = engine::Animator::HashName("Switch10");
  std::int32_t _animIDSwitch11 = engine::Animator::HashName("Switch11");
  std::int32_t _animIDSwitch12 = engine::Animator::HashName("Switch12");
  std::int32_t _animIDSwitch13 = engine::Animator::HashName("Switch13");
  std::int32_t _animIDSwitch14 = engine::Animator::HashName("Switch14");
  std::int32_t _animIDSwitch15 = engine::Animator::HashName("Switch15");
  std::int32_t _animIDSwitch16 = engine::Animator::HashName("Switch16");

  // The switch trigger ids by switch number - 1.
  static const std::array<std::int32_t VHThirdPersonAnimator::*, kSwitchCount> kSwitchIds;
};

}  // namespace Varnhold::ThirdPersonController
