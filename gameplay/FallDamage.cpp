#include "gameplay/FallDamage.h"

#include <sstream>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "gameplay/HurtUI.h"

namespace {

constexpr float kGroundReach = 0.1f;  // metres below the capsule's base that still count as ground

// A float as the log shows it: the shortest form that reads back as the same value.
std::string DecimalText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void FallDamage::Reflect(engine::TypeBuilder<FallDamage>& type) {
  type.Name("FallDamage")
      .Field("fallThreshold", &FallDamage::fallThreshold)
      .Field("baseFallDamage", &FallDamage::baseFallDamage)
      .Field("fallDamageMultiplier", &FallDamage::fallDamageMultiplier)
      .Field("capsuleCollider", &FallDamage::capsuleCollider)
      .Field("playerHealth", &FallDamage::playerHealth)
      .Field("isFalling", &FallDamage::isFalling)
      .Field("startFallPosition", &FallDamage::startFallPosition);
}

void FallDamage::OnBegin() {
  capsuleCollider = sceneObject().GetComponent<engine::CapsuleCollider>();
  playerHealth = sceneObject().GetComponent<PlayerHealth>();
  isFalling = false;
}

void FallDamage::OnFrame() {
  CheckIfFalling();
}

void FallDamage::CheckIfFalling() {
  if (!IsGrounded()) {
    if (!isFalling) {
      isFalling = true;
      startFallPosition = transform().position();
    }
    return;
  }
  if (isFalling) {
    Land();
  }
}

bool FallDamage::IsGrounded() const {
  if (!capsuleCollider) {
    return false;
  }
  // The sweep starts at the capsule's centre: from the object's origin, which sits at the feet,
  // the ball would start inside the floor, and a sweep never reports what it starts inside of.
  const engine::Vector3 centre = transform().TransformPoint(capsuleCollider->center());
  const float reach = capsuleCollider->height() * 0.5f + kGroundReach;
  // The ball starts inside the player's own capsule, which a cast never reports anyway.
  engine::RayHit hit;
  return engine::Physics(world()).SphereCast(centre, capsuleCollider->radius(), -engine::math::kUp, hit,
                                             reach, *capsuleCollider);
}

void FallDamage::Land() {
  isFalling = false;
  const float fall = startFallPosition.y - transform().position().y;
  if (fall <= fallThreshold) {
    return;
  }
  const float damage = baseFallDamage + (fall - fallThreshold) * fallDamageMultiplier;
  if (playerHealth) {
    playerHealth->currentHealth -= damage;
  }
  engine::Log::Info("Player mengambil fall damage: " + DecimalText(damage), this);
  if (HurtUI* hurt = world().FindFirst<HurtUI>()) {
    hurt->ShowDamageEffect();
  }
}
