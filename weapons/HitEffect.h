#pragma once

#include <optional>
#include <string>

#include "engine/content/AssetRef.h"

namespace engine {
class SceneObject;
class Transform;
class World;
struct RayHit;
}  // namespace engine

// What a bullet and a projectile share when they strike a surface: the name of the struck
// collider's physic material, and an impact effect placed on the surface that takes itself away.
class HitEffect {
 public:
  HitEffect() = delete;

  // Seconds an impact effect stays, drawn uniformly from this range.
  static constexpr float kShortestLife = 3;
  static constexpr float kLongestLife = 5;

  // The struck collider's physic material name, or none when it has no material.
  [[nodiscard]] static std::optional<std::string> MaterialName(const engine::RayHit& hit);
  // A copy of `effect` at the hit point with its forward axis along the surface normal, under
  // `parent` when one is given (it then moves, and goes, with it); nothing without a template.
  static void Place(engine::World& world, const engine::AssetRef<engine::SceneObject>& effect,
                    const engine::RayHit& hit, engine::Transform* parent);
};
