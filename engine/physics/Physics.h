#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RayHit.h"

namespace engine {

class Collider;
class PhysicsWorld;
class World;

// Whether a query reports trigger volumes: as the project setting "queriesHitTriggers" says, or
// always, or never.
enum class TriggerQuery { ProjectSetting, Skip, Include };

// What a query wrote into a buffer the caller keeps: `count` results from the front, and whether it
// found more than the buffer holds (the ones that fit are the first in the query's order).
struct QueryCount {
  int count = 0;
  bool truncated = false;
};

// Queries and settings of a World's physics, e.g. `Physics(world()).Raycast(...)`. Cheap to make;
// holds only the world's PhysicsWorld (creating it on first use).
//
// Queries see colliders as of the last physics step, plus every collider added, removed or
// reshaped since; transforms moved since then count after SyncTransforms. A query never reports
// what it starts inside of (a ray that starts in a box does not hit that box). Directions need
// not be unit length; a zero direction finds nothing. Distances are metres, clamped to kMaxDistance.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr float kMaxDistance = 1e5f;
  static constexpr LayerMask kAllLayers = LayerMask::All();
  // Every layer but layer 2, "Ignore Raycast".
  static constexpr LayerMask kDefaultQueryLayers{~(1u << 2)};

  explicit Physics(World& world);
  explicit Physics(PhysicsWorld& physics) : physics_(&physics) {}

  // The nearest hit along the ray.
  bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance = kInfinity,
               LayerMask mask = kDefaultQueryLayers,
               TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
               LayerMask mask = kDefaultQueryLayers,
               TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  // The nearest hit between two points.
  bool Linecast(const Vector3& start, const Vector3& end, RayHit& hit, LayerMask mask = kDefaultQueryLayers,
                TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  // One hit per collider along the ray (its nearest), nearest first.
  [[nodiscard]] std::vector<RayHit> RaycastThrough(
      const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
      LayerMask mask = kDefaultQueryLayers, TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  // The same into a buffer the caller keeps, nearest first, as many as it holds.
  [[nodiscard]] QueryCount RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                                           std::span<RayHit> hits, float maxDistance = kInfinity,
                                           LayerMask mask = kDefaultQueryLayers,
                                           TriggerQuery triggers = TriggerQuery::ProjectSetting) const;

  // The nearest hit of a ball of `radius` moved along the ray.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RayHit& hit,
                  float maxDistance = kInfinity, LayerMask mask = kDefaultQueryLayers,
                  TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  // The same, passing by `ignored` (a caster's own collider, which the ball starts inside of: such
  // a hit is never reported, but working out that it is one is a penetration test, the costliest
  // part of a short cast).
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RayHit& hit,
                  float maxDistance, const Collider& ignored, LayerMask mask = kDefaultQueryLayers,
                  TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  // One hit per collider the ball meets, nearest first.
  [[nodiscard]] std::vector<RayHit> SphereCastAll(const Vector3& origin, float radius,
                                                  const Vector3& direction, float maxDistance = kInfinity,
                                                  LayerMask mask = kDefaultQueryLayers,
                                                  TriggerQuery triggers = TriggerQuery::ProjectSetting) const;

  // Every collider touching or inside the ball, in creation order.
  [[nodiscard]] std::vector<Collider*> SphereOverlap(
      const Vector3& center, float radius, LayerMask mask = kAllLayers,
      TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  // The same into a buffer the caller keeps, in creation order, as many as it holds.
  [[nodiscard]] QueryCount SphereOverlapNonAlloc(const Vector3& center, float radius,
                                                 std::span<Collider*> results, LayerMask mask = kAllLayers,
                                                 TriggerQuery triggers = TriggerQuery::ProjectSetting) const;
  // Whether any collider touches or lies inside the ball.
  [[nodiscard]] bool SphereOccupied(const Vector3& center, float radius, LayerMask mask = kDefaultQueryLayers,
                                    TriggerQuery triggers = TriggerQuery::ProjectSetting) const;

  [[nodiscard]] Vector3 gravity() const;  // m/s²
  void SetGravity(const Vector3& gravity);
  [[nodiscard]] bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  // Layers 0..31; ignored pairs neither collide nor report trigger contacts.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const;
  void SyncTransforms();

 private:
  bool SphereCastPast(const Vector3& origin, float radius, const Vector3& direction, RayHit& hit,
                      float maxDistance, const Collider* ignored, LayerMask mask,
                      TriggerQuery triggers) const;

  PhysicsWorld* physics_;
};

}  // namespace engine
