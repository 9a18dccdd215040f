#pragma once

// Which Bullet objects and colliders a query or a sweep may hit. Internal to engine/physics.

#include <cstdint>

class btCollisionObject;

namespace engine {

class Collider;
class Transform;

struct QueryFilter {
  std::uint32_t layers = 0xFFFFFFFFu;
  bool hitTriggers = true;
  int ignoredOwner = 0;                    // skips the Bullet objects of this body or controller
  const Transform* ignoredTree = nullptr;  // skips colliders on this object and below it
  // Skipped before any shape test where a Bullet object stands for it alone (its own object, or a
  // body it is the only solid collider of), else when its hit comes.
  const Collider* ignoredCollider = nullptr;

  // A first, cheap test per Bullet object (a body stands for all of its solid colliders).
  [[nodiscard]] bool AcceptsObject(const btCollisionObject& object) const;
  [[nodiscard]] bool AcceptsCollider(const Collider& collider) const;
};

}  // namespace engine
