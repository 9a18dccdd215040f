/*
 * Turns a destination into one walking step per call: Toward plans a path when it has none or the
 * old one is stale, aims at the next corner, then lets the headway check override the step.
 * Clearing planned_ is how both Stop and a stall ask for a new path at the next call.
 */
#include "app/BotPathFollower.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace varnhold_app {
namespace {

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v;
}

engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 flat = Flat(to - from);
  const float length = glm::length(flat);
  return length > 1e-4f ? flat / length : engine::Vector3(0);
}

}  // namespace

BotStep BotPathFollower::Toward(engine::World& world, const engine::Vector3& from,
                                const engine::Vector3& destination, double now) {
  // Measured from the destination last planned for, not last frame's, so slow drift adds up to a
  // new plan.
  const bool moved = glm::length(Flat(destination - plannedFor_)) > kReplanMove;
  if (!planned_ || moved || now - plannedAt_ > kReplanInterval) {
    Plan(world, from, destination, now);
  }
  const engine::Vector3 corner = NextCorner(from);
  BotStep step;
  step.direction = FlatDirection(from, corner);
  // A corner 0.5 m higher is jumped at from 1.2 m away, but not yet from 3 m.
  step.jump = corner.y - from.y > kStepUp && glm::length(Flat(corner - from)) < kJumpReach;
  CheckHeadway(world.random(), from, now, step);
  return step;
}

void BotPathFollower::Stop() {
  planned_ = false;
  path_.Clear();
  corner_ = 0;
}

void BotPathFollower::Plan(engine::World& world, const engine::Vector3& from,
                           const engine::Vector3& destination, double now) {
  // Only a fresh walk restarts the headway watch. If replanning for a moving destination did so
  // too, the stall check could be put off again and again.
  if (!planned_) {
    lastCheckPosition_ = from;
    lastCheck_ = now;
  }
  planned_ = true;
  plannedFor_ = destination;
  plannedAt_ = now;
  path_.Clear();
  corner_ = 0;
  const engine::NavigationSystem& navigation = world.System<engine::NavigationSystem>();
  if (navigation.meshOfActiveScene() == nullptr || !navigation.PlanPath(from, destination, path_) ||
      path_.corners.empty()) {
    // The straight line also keeps the corner list from being empty, which NextCorner relies on
    // when it indexes it.
    path_.corners = {from, destination};
    path_.status = engine::PathStatus::Partial;
  }
}

// The last corner is never passed, so the index stays valid and the walk keeps aiming at the
// path's end.
engine::Vector3 BotPathFollower::NextCorner(const engine::Vector3& from) {
  // The first corner is where the walk started.
  while (corner_ + 1 < path_.corners.size() && glm::length(Flat(path_.corners[corner_] - from)) < kArrival) {
    ++corner_;
  }
  // Away from the start by kArrival or more, the loop stops at once; without this the walk would
  // turn back to the start.
  if (corner_ == 0 && path_.corners.size() > 1) {
    corner_ = 1;
  }
  return path_.corners[corner_];
}

void BotPathFollower::CheckHeadway(engine::Random& random, const engine::Vector3& from, double now,
                                   BotStep& step) {
  if (now < sidestepUntil_) {
    step.direction = sidestep_;
    return;
  }
  if (now - lastCheck_ < kStallCheck) {
    return;
  }
  // A zero direction means standing is intended, so it is no stall.
  const bool stalled =
      glm::length(step.direction) > 0 && glm::length(Flat(from - lastCheckPosition_)) < kLeastHeadway;
  lastCheck_ = now;
  lastCheckPosition_ = from;
  if (!stalled) {
    return;
  }
  const float side = random.Chance(0.5f) ? 1.0f : -1.0f;
  // Sideways and slightly back: walking along (0, 0, 1) with side 1 gives (-1, 0, -0.3), about
  // (-0.96, 0, -0.29) once normalized.
  sidestep_ = glm::normalize(engine::Vector3(-step.direction.z * side, 0, step.direction.x * side) -
                             step.direction * 0.3f);
  sidestepUntil_ = now + kSidestepTime;
  step.direction = sidestep_;
  step.jump = true;
  planned_ = false;
}

}  // namespace varnhold_app
