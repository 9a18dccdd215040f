#pragma once

// The motion of a character controller's capsule through the world: collide and slide, with
// steps and a slope limit. Internal to engine/physics.

#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConvexSweep.h"
#include "engine/physics/QueryFilter.h"

class btCollisionWorld;
class btConvexShape;

namespace engine {

class CapsuleMover {
 public:
  struct Settings {
    float radius = 0.5f;        // metres
    float halfStraight = 0.5f;  // half the straight part of the capsule, metres
    float maxSlope = 45;        // degrees
    float stepHeight = 0.3f;    // metres
    float skin = 0.02f;         // metres
  };
  struct Result {
    Vector3 center{0};
    ControllerContacts flags = ControllerContacts::None;
  };

  // `capsule` is upright; `filter` decides what blocks it. All must outlive the mover.
  CapsuleMover(btCollisionWorld& world, btConvexShape& capsule, const QueryFilter& filter,
               const Settings& settings);

  // Moves the capsule centred at `center` by `motion`; steps up only when `wasGrounded`.
  [[nodiscard]] Result Move(const Vector3& center, const Vector3& motion, bool wasGrounded) const;

 private:
  enum class Pass { Up, Side, Down };
  struct Attempt {
    Vector3 center{0};
    ControllerContacts flags = ControllerContacts::None;
    bool stepFailed = false;
  };

  [[nodiscard]] Vector3 Depenetrate(Vector3 center) const;
  [[nodiscard]] Attempt Try(Vector3 center, const Vector3& motion, bool stepping) const;
  // Slides along what it meets; true when a downward pass comes to rest on a support.
  bool Slide(Vector3& center, Vector3 motion, Pass pass, ControllerContacts& flags) const;
  [[nodiscard]] SweepHit Sweep(const Vector3& center, const Vector3& motion) const;
  [[nodiscard]] bool Walkable(const Vector3& normal) const;
  // Ground to stand on: a walkable surface, or the edge of one (a step's nose, whose contact
  // normal leans but whose top is flat).
  [[nodiscard]] bool IsSupport(const SweepHit& hit, const Vector3& center) const;
  [[nodiscard]] ControllerContacts Classify(const Vector3& point, const Vector3& center) const;

  btCollisionWorld& world_;
  btConvexShape& capsule_;
  const QueryFilter& filter_;
  Settings settings_;
  float walkableCosine_;
};

}  // namespace engine
