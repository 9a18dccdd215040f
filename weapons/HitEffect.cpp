/*
 * Names struck surfaces and places short-lived effects on them, keeping no state between calls.
 */
#include "weapons/HitEffect.h"

#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayHit.h"

// A missing collider and a collider without a material give the same empty result.
std::optional<std::string> HitEffect::MaterialName(const engine::RayHit& hit) {
  const engine::Collider* collider = hit.collider.Get();
  if (collider == nullptr || !collider->sharedMaterial()) {
    return std::nullopt;
  }
  return collider->sharedMaterial()->name();
}

void HitEffect::Place(engine::World& world, const engine::AssetRef<engine::SceneObject>& effect,
                      const engine::RayHit& hit, engine::Transform* parent) {
  if (!effect) {
    return;
  }
  engine::SceneObject& copy =
      engine::Instantiate(world, *effect, hit.point, engine::math::LookRotation(hit.normal), parent);
  // The lifetime is drawn for each copy, so effects placed together need not vanish together.
  world.Destroy(copy, world.random().Range(kShortestLife, kLongestLife));
}
