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

 private:
  engine::Ref<engine::Animator> _animator;
  std::int32_t _animIDHor = engine::Animator::StringToHash("Hor");
  std::int32_t _animIDVer = engine::Animator::StringToHash("Ver");
  std::int32_t _animIDFreeMovement = engine::Animator::StringToHash("FreeMovement");
  std::int32_t _animIDJump = engine::Animator::StringToHash("Jump");
  std::int32_t _animIDGroundDistance = engine::Animator::StringToHash("GroundDistance");
  std::int32_t _animIDIsGrounded = engine::Animator::StringToHash("IsGrounded");
  std::int32_t _animIDItemPickUp = engine::Animator::StringToHash("ItemPickUp");
  std::int32_t _animIDIsSwitching = engine::Animator::StringToHash("IsSwitching");
  std::int32_t _animIDWeaponIndex = engine::Animator::StringToHash("WeaponIndex");
  std::int32_t _animIDReload = engine::Animator::StringToHash("Reload");
  std::int32_t _animIDIsReload = engine::Animator::StringToHash("IsReload");
  std::int32_t _animIDMeleeAttack = engine::Animator::StringToHash("MeleeAttack");
  std::int32_t _animIDIsMeleeAttacking = engine::Animator::StringToHash("IsMeleeAttacking");
  std::int32_t _animIDSwitch1 = engine::Animator::StringToHash("Switch1");
  std::int32_t _animIDSwitch2 = engine::Animator::StringToHash("Switch2");
  std::int32_t _animIDSwitch3 = engine::Animator::StringToHash("Switch3");
  std::int32_t _animIDSwitch4 = engine::Animator::StringToHash("Switch4");
  std::int32_t _animIDSwitch5 = engine::Animator::StringToHash("Switch5");
  std::int32_t _animIDSwitch6 = engine::Animator::StringToHash("Switch6");
  std::int32_t _animIDSwitch7 = engine::Animator::StringToHash("Switch7");
  std::int32_t _animIDSwitch8 = engine::Animator::StringToHash("Switch8");
  std::int32_t _animIDSwitch9 = engine::Animator::StringToHash("Switch9");
  std::int32_t _animIDSwitch10 = engine::Animator::StringToHash("Switch10");
  std::int32_t _animIDSwitch11 = engine::Animator::StringToHash("Switch11");
  std::int32_t _animIDSwitch12 = engine::Animator::StringToHash("Switch12");
  std::int32_t _animIDSwitch13 = engine::Animator::StringToHash("Switch13");
  std::int32_t _animIDSwitch14 = engine::Animator::StringToHash("Switch14");
  std::int32_t _animIDSwitch15 = engine::Animator::StringToHash("Switch15");
  std::int32_t _animIDSwitch16 = engine::Animator::StringToHash("Switch16");

  // The switch trigger ids by switch number - 1.
  static const std::array<std::int32_t VHThirdPersonAnimator::*, kSwitchCount> kSwitchIds;
};

}  // namespace Varnhold::ThirdPersonController
