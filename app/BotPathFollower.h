#pragma once

#include <cstddef>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class Random;
class World;
}  // namespace engine

namespace varnhold_app {

// Which way to walk this frame, and whether to jump (onto a ledge, or out of being stuck).
struct BotStep {
  engine::Vector3 direction{0};  // flat, unit length; zero to stand
  bool jump = false;
};

// Walks the player along a path on the level's navigation mesh, planned with the mesh query and
// planned again when the destination moves or the walk stalls; straight at the destination in a
// level without a mesh. A walk that makes no headway jumps and steps aside for a moment.
class BotPathFollower {
 public:
  static constexpr float kArrival = 0.6f;  // metres, flat: a corner this near counts as reached

  // The step from `from` toward `destination` at game time `now` (seconds).
  [[nodiscard]] BotStep Toward(engine::World& world, const engine::Vector3& from,
                               const engine::Vector3& destination, double now);
  // Forgets the path: the next walk plans afresh.
  void Stop();

  [[nodiscard]] const engine::NavMeshPath& path() const { return path_; }

 private:
  static constexpr float kReplanMove = 1.5f;      // metres the destination moves before a new plan
  static constexpr double kReplanInterval = 2.0;  // seconds, > 0: a plan's longest life
  static constexpr double kStallCheck = 1.0;      // seconds between two looks at the headway, > 0
  static constexpr float kLeastHeadway = 0.35f;   // metres a walk must make per stall check
  static constexpr double kSidestepTime = 0.6;    // seconds a stalled walk steps aside
  static constexpr float kStepUp = 0.35f;         // metres: a corner this much higher is jumped onto
  static constexpr float kJumpReach = 1.6f;       // metres, flat: how near such a corner the jump goes

  void Plan(engine::World& world, const engine::Vector3& from, const engine::Vector3& destination,
            double now);
  [[nodiscard]] engine::Vector3 NextCorner(const engine::Vector3& from);
  void CheckHeadway(engine::Random& random, const engine::Vector3& from, double now, BotStep& step);

  engine::NavMeshPath path_;
  std::size_t corner_ = 0;
  engine::Vector3 plannedFor_{0};
  double plannedAt_ = -1;
  bool planned_ = false;
  engine::Vector3 lastCheckPosition_{0};
  double lastCheck_ = 0;
  double sidestepUntil_ = 0;
  engine::Vector3 sidestep_{0};
};

}  // namespace varnhold_app
