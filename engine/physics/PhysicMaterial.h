#pragma once

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"

namespace engine {

// Surface settings shared by reference between colliders: a content data asset of type
// "PhysicMaterial", or made in code. Read-only once loaded; the game reads its name to pick
// impact effects.
class PhysicMaterial : public DataAsset {
 public:
  static constexpr float kDefaultFriction = 0.6f;

  PhysicMaterial() = default;
  PhysicMaterial(std::string name, float friction, float bounce);

  static void Reflect(TypeBuilder<PhysicMaterial>& type);

  // The "name" field, or the file name without its extension when that field is empty.
  [[nodiscard]] std::string name() const;
  // Friction coefficient, >= 0; two touching surfaces use the product of theirs.
  [[nodiscard]] float friction() const;
  // Restitution 0..1 (0: no bounce, 1: keeps all speed); combined by product like friction.
  [[nodiscard]] float bounce() const;
  // What is wrong with the values as loaded (they are clamped for use), or empty when all is well.
  [[nodiscard]] std::string Problem() const;

 private:
  std::string name_;
  float friction_ = kDefaultFriction;
  float bounce_ = 0;
};

}  // namespace engine
