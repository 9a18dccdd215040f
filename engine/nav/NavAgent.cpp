/*
 * Walks an agent over the navigation mesh by combining a path, a crowd slot and the object's
 * transform. Each step, PrepareStep places the agent if needed, takes up outside moves of the
 * object, plans a pending destination and then steers or advances a link crossing; after the crowd
 * has moved, FinishStep reads the result back and writes the transform. A negative slot_ means the
 * agent is off the mesh, and steering and planning wait until it has a slot. During a link
 * crossing position_ is moved here and the crowd merely holds the agent.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {

constexpr float kArrivalTolerance = 0.01f;   // metres short of the stopping point that count as there
constexpr float kMovedTolerance = 1e-3f;     // metres an object may drift before the agent follows it
constexpr float kSlideLimit = 1.0f;          // metres: a longer move of the object is a teleport
constexpr float kLinkTriggerRadii = 1.0f;    // a link is taken within this many radii of its start
constexpr float kOptimisationRadii = 30.0f;  // shortcuts are looked for this many radii ahead
constexpr float kTopologyInterval = 0.5f;    // seconds between local re-searches of the path
constexpr float kFullReplanInterval = 1.0f;  // seconds a moving destination is followed by sliding
constexpr float kRetargetReach = 2.0f;       // metres the end may slide before a full search
constexpr float kTurnMinSpeed = 0.1f;        // metres per second below which the agent keeps its heading
constexpr float kMinLinkSpeed = 0.5f;        // metres per second: links are crossed at least this fast
constexpr float kMinRadius = 0.05f;          // metres
constexpr float kMinHeight = 0.1f;           // metres

// Drops the height, so that distances and headings are measured on the ground plane and slopes
// don't affect them.
Vector3 Flat(const Vector3& v) {
  return {v.x, 0, v.z};
}

// `value` when it is a number of at least `low`; else `fallback`, with `problem` filled if still empty.
float Checked(const char* field, float value, float low, float fallback, const char* limits,
              std::string& problem) {
  // The finite test also turns away infinity, which would pass the comparison alone. A radius of
  // 0.01 fails the lower limit of 0.05 and comes back as 0.05.
  if (std::isfinite(value) && value >= low) {
    return value;
  }
  // Only the first bad field is described; later ones still get their fallback.
  if (problem.empty()) {
    std::ostringstream text;
    text << "NavAgent: " << field << " is " << value << ", expected " << limits << "; using " << fallback;
    problem = text.str();
  }
  return fallback;
}

}  // namespace

// Field entries bind to public members, Working entries to getters of the running state. The names
// are separate strings, so renaming a member here does not rename what is registered.
void NavAgent::Reflect(TypeBuilder<NavAgent>& type) {
  type.Name("NavAgent")
      .Field("speed", &NavAgent::speed)
      .Field("angularSpeed", &NavAgent::angularSpeed)
      .Field("acceleration", &NavAgent::acceleration)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("brakes", &NavAgent::brakes)
      .Field("radius", &NavAgent::radius)
      .Field("height", &NavAgent::height)
      .Field("baseOffset", &NavAgent::baseOffset)
      .Field("movesObject", &NavAgent::movesObject)
      .Field("turnsObject", &NavAgent::turnsObject)
      .Field("autoCrossLinks", &NavAgent::autoCrossLinks)
      .Field("halted", &NavAgent::halted)
      .Working("destination", &NavAgent::destination)
      .Working("hasPath", &NavAgent::hasPath)
      .Working("pathBeingPlanned", &NavAgent::pathBeingPlanned)
      .Working("distanceLeft", &NavAgent::distanceLeft)
      .Working("steeringTarget", &NavAgent::steeringTarget)
      .Working("velocity", &NavAgent::velocity)
      .Working("isOnNavMesh", &NavAgent::isOnNavMesh)
      .Working("isCrossingLink", &NavAgent::isCrossingLink)
      .Operation("ResetPath", &NavAgent::ResetPath)
      .Operation("CompleteLinkCrossing", &NavAgent::CompleteLinkCrossing);
}

void NavAgent::OnEnabled() {
  world().System<NavigationSystem>().Register(*this);
}

// Unlike Leave, which keeps the destination for a later placement, disabling drops it.
void NavAgent::OnDisabled() {
  if (system_) {
    system_->Unregister(*this);
  }
  hasDestination_ = false;
  pathBeingPlanned_ = false;
}

// Only records the request; PlanPending does the path search at the next step, so several calls
// within one step cost one plan.
bool NavAgent::SetDestination(const Vector3& target) {
  const NavMesh* mesh = system_ ? system_->navMesh() : nullptr;
  if (!mesh || slot_ < 0) {
    ReportOnce("NavAgent: SetDestination needs an enabled agent placed on a navigation mesh");
    return false;
  }
  // Chasers ask again every frame, mostly for a target that has not moved: its point on the mesh
  // is the one already found (found again whenever the mesh changes). Compared bit for bit, as the
  // search would see it: -0 and 0 give points that differ in the sign of a zero.
  const bool sameTarget = hasDestination_ && std::memcmp(&target, &destination_, sizeof(Vector3)) == 0;
  Vector3 onMesh = destinationOnMesh_;
  const dtPolyRef polygon =
      sameTarget ? destinationPolygon_ : mesh->FindNearest(target, NavMesh::kPlacementExtents, onMesh);
  // Returns before any state is written, so a failed request leaves the earlier destination and
  // path in force.
  if (polygon == 0) {
    ReportOnce("NavAgent: no navigation mesh near the destination " + NumberText(target));
    return false;
  }
  // Arrival is forgotten only when the end really moves (over 1 mm). Asking for the same spot
  // every frame therefore doesn't set a stopped agent going again.
  if (!hasDestination_ || glm::distance(onMesh, destinationOnMesh_) > kMovedTolerance) {
    arrived_ = false;
  }
  destination_ = target;
  destinationOnMesh_ = onMesh;
  destinationPolygon_ = polygon;
  hasDestination_ = true;
  pathBeingPlanned_ = true;
  // UINT64_MAX stands for "no step" and makes path() rebuild its cache even within the current
  // step.
  cachedPathStep_ = UINT64_MAX;
  return true;
}

// Keeps the agent's place on the mesh and in the crowd; the next Steer finds no path and asks for
// zero velocity. A link crossing in progress is not ended by this.
void NavAgent::ResetPath() {
  hasDestination_ = false;
  pathBeingPlanned_ = false;
  arrived_ = false;
  path_.Reset(path_.polygon(), path_.position());
  cachedPathStep_ = UINT64_MAX;
}

bool NavAgent::Warp(const Vector3& position) {
  const NavMesh* mesh = system_ ? system_->meshOfActiveScene() : nullptr;
  if (!mesh) {
    ReportOnce("NavAgent: Warp needs an enabled agent and a navigation mesh");
    return false;
  }
  Vector3 nearest;
  const dtPolyRef polygon = mesh->FindNearest(position, NavMesh::kPlacementExtents, nearest);
  if (polygon == 0) {
    ReportOnce("NavAgent: Warp found no navigation mesh near " + NumberText(position));
    return false;
  }
  // An agent still off the mesh takes a crowd slot here; one already placed keeps its slot and is
  // moved within the crowd.
  if (slot_ < 0) {
    slot_ = system_->crowd().Add(nearest, CheckedParams());
    if (slot_ < 0) {
      ReportOnce("NavAgent: the crowd is full; raise \"maxAgents\" in the \"navigation\" project settings");
      return false;
    }
  } else {
    system_->crowd().Place(slot_, polygon, nearest);
  }
  link_ = LinkPhase::None;
  linkData_ = {};
  position_ = nearest;
  velocity_ = desiredVelocity_ = Vector3(0);
  steeringTarget_ = nearest;
  path_.Reset(polygon, nearest);
  hasDestination_ = false;
  pathBeingPlanned_ = false;
  arrived_ = false;
  cachedPathStep_ = UINT64_MAX;
  if (movesObject) {
    transform().SetPosition(nextPosition());
    // Recording the version after our own write keeps FollowObjectMoves from taking it for an
    // outside move.
    writtenVersion_ = transform().version();
  }
  return true;
}

// Does nothing off a link. It also cuts short a crossing the agent is making by itself, and moves
// the object at once instead of at the end of the next step.
void NavAgent::CompleteLinkCrossing() {
  if (link_ == LinkPhase::None) {
    return;
  }
  FinishLink();
  if (movesObject) {
    transform().SetPosition(nextPosition());
    writtenVersion_ = transform().version();
  }
}

float NavAgent::distanceLeft() const {
  if (slot_ < 0) {
    return 0;
  }
  // Tested before the path, which may still lead to the previous destination.
  if (pathBeingPlanned_) {
    return glm::distance(position_, destinationOnMesh_);
  }
  return hasPath() ? path().Length() : 0;
}

const NavMeshPath& NavAgent::path() const {
  const NavMesh* mesh = system_ ? system_->navMesh() : nullptr;
  if (!mesh || slot_ < 0) {
    cachedPath_.Clear();
    return cachedPath_;
  }
  // The full path is built at most once per step unless something resets cachedPathStep_. Callers
  // share the returned object, and a later call may overwrite it.
  if (cachedPathStep_ != system_->stepCount()) {
    cachedPath_ = path_.FullPath(*mesh);
    if (link_ != LinkPhase::None) {
      // The path proper resumes at the link's far end.
      cachedPath_.corners.insert(cachedPath_.corners.begin(), position_);
    }
    cachedPathStep_ = system_->stepCount();
  }
  return cachedPath_;
}

// ---- driven by the navigation system ----

void NavAgent::Join(NavigationSystem& system) {
  system_ = &system;
  // Lets the first try run whatever version the transform has.
  placementTried_ = false;
  TryPlace();
}

void NavAgent::Leave() {
  // The slot is handed back only while the crowd still exists; the rest of the state is cleared
  // either way. hasDestination_ stays set, so TryPlace can look the destination up again.
  if (slot_ >= 0 && system_ && system_->hasCrowd()) {
    system_->crowd().Remove(slot_);
  }
  slot_ = -1;
  link_ = LinkPhase::None;
  linkData_ = {};
  velocity_ = desiredVelocity_ = Vector3(0);
  path_.Reset(0, position_);
  placementTried_ = false;
  cachedPathStep_ = UINT64_MAX;
}

void NavAgent::TryPlace() {
  if (slot_ >= 0 || !system_ || !system_->meshOfActiveScene()) {
    return;
  }
  const NavMesh& mesh = *system_->meshOfActiveScene();
  const Transform& placement = transform();
  if (placementTried_ && placement.version() == placementTriedVersion_) {
    return;  // nothing has moved since the last try
  }
  placementTried_ = true;
  placementTriedVersion_ = placement.version();
  // The search starts at the agent's foot point: an object at height 1.5 with a baseOffset of 0.5
  // is looked up around height 1.0.
  const Vector3 origin = placement.position() - math::kUp * baseOffset;
  Vector3 nearest;
  const dtPolyRef polygon = mesh.FindNearest(origin, NavMesh::kPlacementExtents, nearest);
  if (polygon == 0) {
    ReportOnce("NavAgent: no navigation mesh near " + NumberText(origin) +
               "; the agent waits until its object is moved onto one");
    return;
  }
  const NavCrowdAgentParams params = CheckedParams();
  slot_ = system_->crowd().Add(nearest, params);
  if (slot_ < 0) {
    placementTried_ = false;  // a place may free up without anything moving
    ReportOnce("NavAgent: the crowd is full; raise \"maxAgents\" in the \"navigation\" project settings");
    return;
  }
  appliedParams_ = params;
  position_ = nearest;
  steeringTarget_ = nearest;
  path_.Reset(polygon, nearest);
  // The object may stand a little away from `nearest`; noting its version keeps that gap from
  // being read as a push.
  writtenVersion_ = placement.version();
  if (hasDestination_) {
    // A destination kept from before a rebuild: find it again on the new mesh.
    destinationPolygon_ = mesh.FindNearest(destination_, NavMesh::kPlacementExtents, destinationOnMesh_);
    // A destination with no mesh near it any more is dropped; otherwise a new plan is due.
    hasDestination_ = pathBeingPlanned_ = destinationPolygon_ != 0;
  }
}

void NavAgent::PrepareStep(float dt, double time) {
  if (slot_ < 0) {
    TryPlace();
    return;
  }
  // Skipped on a link, where game code may be carrying the object and its moves must not relocate
  // the agent.
  if (link_ == LinkPhase::None && movesObject) {
    FollowObjectMoves();
    // Relocate gives up the slot when the object has left the mesh.
    if (slot_ < 0) {
      return;
    }
  }
  const NavCrowdAgentParams params = CheckedParams();
  if (!(params == appliedParams_)) {
    system_->crowd().SetParams(slot_, params);
    appliedParams_ = params;
  }
  // Planning comes before steering, so a new destination is acted on in this same step.
  if (pathBeingPlanned_) {
    PlanPending(time);
  }
  if (link_ != LinkPhase::None) {
    AdvanceLink(dt);
    return;
  }
  sinceTopologyCheck_ += dt;
  // With steps of 0.02 s this runs about once in 25 steps.
  if (sinceTopologyCheck_ >= kTopologyInterval) {
    sinceTopologyCheck_ = 0;
    path_.OptimiseTopology(*system_->navMesh());
  }
  Steer(dt);
}

void NavAgent::FinishStep(float dt) {
  if (slot_ < 0) {
    return;
  }
  // On a link AdvanceLink has already set position_ and velocity_, and the crowd holds only a
  // copy. Otherwise the crowd has the last word, and the path's start is pulled along to where it
  // put the agent.
  if (link_ == LinkPhase::None) {
    position_ = system_->crowd().Position(slot_);
    velocity_ = system_->crowd().Velocity(slot_);
    path_.MoveTo(*system_->navMesh(), position_);
  }
  WriteObjectPlacement(dt);
}

NavCrowdAgentParams NavAgent::CheckedParams() {
  std::string problem;
  NavCrowdAgentParams params;
  params.speed = Checked("speed", speed, 0, 0, ">= 0 metres per second", problem);
  params.acceleration =
      Checked("acceleration", acceleration, 0, 0, ">= 0 metres per second squared", problem);
  params.radius = Checked("radius", radius, kMinRadius, kMinRadius, "> 0 metres", problem);
  params.height = Checked("height", height, kMinHeight, kMinHeight, "> 0 metres", problem);
  // These two are checked just for the report, as the crowd doesn't use them; negative values are
  // clamped to 0 where they are used.
  Checked("stoppingDistance", stoppingDistance, 0, 0, ">= 0 metres", problem);
  Checked("angularSpeed", angularSpeed, 0, 0, ">= 0 degrees per second", problem);
  if (!problem.empty()) {
    ReportOnce(problem);
  }
  return params;
}

void NavAgent::FollowObjectMoves() {
  const Transform& placement = transform();
  if (placement.version() == writtenVersion_) {
    return;
  }
  // Noted before the distance test, so a change too small to matter is examined once, not every
  // step.
  writtenVersion_ = placement.version();
  // Only a sideways move counts: the agent keeps to the mesh's surface whatever the height.
  const Vector3 moved = placement.position() - math::kUp * baseOffset;
  if (glm::length(Flat(moved - position_)) > kMovedTolerance) {
    Relocate(moved);
  }
}

void NavAgent::Relocate(const Vector3& position) {
  const NavMesh& mesh = *system_->navMesh();
  NavCrowd& crowd = system_->crowd();
  // A shift of 0.3 m is a push; one of 5 m is a teleport and needs a fresh mesh lookup.
  if (glm::length(Flat(position - position_)) <= kSlideLimit) {
    // A push: slide there along the surface (walls stop it) and keep the path and the velocity.
    path_.MoveTo(mesh, position);
    // Place zeroes the velocity, so it is read first and put back afterwards.
    const Vector3 keptVelocity = crowd.Velocity(slot_);
    position_ = path_.position();
    crowd.Place(slot_, path_.polygon(), position_);
    crowd.SetVelocity(slot_, keptVelocity);
    return;
  }
  Vector3 nearest;
  const dtPolyRef polygon = mesh.FindNearest(position, NavMesh::kPlacementExtents, nearest);
  if (polygon == 0) {
    // The destination survives this and is looked up again once the object is back near a mesh.
    Leave();
    ReportOnce("NavAgent: the object was moved off the navigation mesh to " + NumberText(position));
    return;
  }
  position_ = nearest;
  crowd.Place(slot_, polygon, nearest);
  const bool hadPath = path_.hasPath();
  path_.Reset(polygon, nearest);
  // The reset above discarded the route, so an agent that had one asks for another from its new
  // place.
  pathBeingPlanned_ = pathBeingPlanned_ || (hadPath && hasDestination_);
}

void NavAgent::PlanPending(double time) {
  pathBeingPlanned_ = false;
  cachedPathStep_ = UINT64_MAX;
  const NavMesh& mesh = *system_->navMesh();
  // Sliding the end of the path is cheaper than a full search but can leave a poor route. After a
  // full plan at 10.0 s, a request at 10.4 s with the end 1.5 m away slides; one at 11.0 s, or 2.5
  // m away, searches anew.
  const bool slideEnd = path_.hasPath() && time - lastFullPlanTime_ < kFullReplanInterval &&
                        glm::distance(destinationOnMesh_, path_.target()) <= kRetargetReach;
  if (slideEnd && path_.Retarget(mesh, destinationOnMesh_)) {
    return;
  }
  path_.Plan(mesh, destinationPolygon_, destinationOnMesh_);
  // Not updated by a slide, so a constantly moving target still gets a full search about once a
  // second.
  lastFullPlanTime_ = time;
}

void NavAgent::Steer(float dt) {
  NavCrowd& crowd = system_->crowd();
  // Zero is the default request, which the crowd turns into braking within the agent's
  // acceleration.
  desiredVelocity_ = Vector3(0);
  if (!path_.hasPath()) {
    steeringTarget_ = position_;
    crowd.RequestVelocity(slot_, desiredVelocity_);
    return;
  }
  const PathCorners corners =
      path_.NextCorners(*system_->navMesh(), appliedParams_.radius * kOptimisationRadii);
  steeringTarget_ = corners.count > 0 ? corners.points[0] : path_.target();
  // Checked ahead of arrival and braking. A halted agent does not start a link.
  if (corners.endsAtLink() && !halted) {
    const Vector3& linkStart = corners.points[static_cast<std::size_t>(corners.count - 1)];
    if (glm::length(Flat(linkStart - position_)) <= appliedParams_.radius * kLinkTriggerRadii) {
      EnterLink(corners.polygons[static_cast<std::size_t>(corners.count - 1)]);
      return;
    }
  }
  const float stopAt = std::max(stoppingDistance, 0.0f);
  const float remaining = corners.LengthFrom(position_);
  // `remaining` measures to the path's end only when the corners reach it. The tolerance grows to
  // one step's travel so that a fast agent can't step past the point: 3.5 m/s at 0.02 s gives 0.07
  // m.
  if (corners.reachesEnd() &&
      remaining <= stopAt + std::max(kArrivalTolerance, glm::length(velocity_) * dt)) {
    // Stays set until a new destination, ResetPath or Warp clears it, so being jostled by others
    // doesn't restart the agent.
    arrived_ = true;
  }
  if (halted || arrived_ || corners.count == 0) {
    crowd.RequestVelocity(slot_, desiredVelocity_);
    return;
  }
  float targetSpeed = appliedParams_.speed;
  // From v = sqrt(2 * a * d): at acceleration 8 with 1 m left the limit is 4, above a speed of
  // 3.5, so nothing changes; with 0.25 m left it is 2.
  if (brakes && corners.reachesEnd()) {
    // The fastest speed from which braking at `acceleration` still halts at the stopping point.
    targetSpeed = std::min(targetSpeed,
                           std::sqrt(2 * appliedParams_.acceleration * std::max(0.0f, remaining - stopAt)));
  }
  desiredVelocity_ = math::SafeNormalize(Flat(corners.points[0] - position_)) * targetSpeed;
  crowd.RequestVelocity(slot_, desiredVelocity_);
}

void NavAgent::EnterLink(dtPolyRef link) {
  Vector3 start;
  Vector3 end;
  if (!path_.CrossLink(*system_->navMesh(), link, start, end)) {
    return;
  }
  link_ = autoCrossLinks ? LinkPhase::Crossing : LinkPhase::Waiting;
  linkData_ = NavLinkCrossing{true, start, end, system_->LinkSource(link)};
  // The crossing has two legs: from where the agent stands to the link's start, then to its far
  // end.
  linkReachedStart_ = false;
  velocity_ = desiredVelocity_ = Vector3(0);
  steeringTarget_ = end;
  cachedPathStep_ = UINT64_MAX;
  // Takes the agent out of the crowd's own movement while others still avoid it.
  system_->crowd().Hold(slot_, position_);
}

void NavAgent::AdvanceLink(float dt) {
  velocity_ = Vector3(0);
  // Turning autoCrossLinks on while the agent waits starts the crossing.
  if (link_ == LinkPhase::Waiting) {
    if (!autoCrossLinks) {
      return;
    }
    link_ = LinkPhase::Crossing;
  }
  if (halted) {
    return;
  }
  // The lower bound gets even an agent with speed 0 across.
  const float linkSpeed = std::max(appliedParams_.speed, kMinLinkSpeed);
  const Vector3 goal = linkReachedStart_ ? linkData_.endPos : linkData_.startPos;
  velocity_ = math::SafeNormalize(goal - position_) * linkSpeed;
  position_ = math::MoveTowards(position_, goal, linkSpeed * dt);
  if (glm::distance(position_, goal) <= kMovedTolerance) {
    if (linkReachedStart_) {
      FinishLink();
      return;
    }
    // The second leg begins at the next step; travel left over from this one is not carried on.
    linkReachedStart_ = true;
  }
  system_->crowd().Hold(slot_, position_);
}

void NavAgent::FinishLink() {
  // Must be read before linkData_ is cleared below.
  position_ = linkData_.endPos;
  link_ = LinkPhase::None;
  linkData_ = {};
  velocity_ = Vector3(0);
  cachedPathStep_ = UINT64_MAX;
  // The path already continues from the far side, so its polygon matches endPos. Place also
  // returns the crowd agent to walking, which ends the hold.
  system_->crowd().Place(slot_, path_.polygon(), position_);
}

void NavAgent::WriteObjectPlacement(float dt) {
  if (link_ == LinkPhase::Waiting || (link_ == LinkPhase::Crossing && halted)) {
    return;  // whoever carries the agent across moves the object
  }
  Transform& placement = transform();
  if (movesObject) {
    placement.SetPosition(nextPosition());
  }
  const Vector3 heading = Flat(velocity_);
  // At a crawl the direction is mostly noise and would make the object twitch. The heading is
  // level, so the object doesn't tilt on slopes.
  if (turnsObject && glm::length(heading) > kTurnMinSpeed) {
    // At 120 degrees per second and 0.02 s the turn is at most 2.4 degrees.
    const float maxTurn = std::max(angularSpeed, 0.0f) * dt;
    placement.SetRotation(math::RotateTowards(placement.rotation(), math::LookRotation(heading), maxTurn));
  }
  // Read after both writes, so neither counts as an outside move.
  writtenVersion_ = placement.version();
}

// Only the latest message is remembered: a problem repeated every step logs once, but logs again
// after a different one.
void NavAgent::ReportOnce(const std::string& problem) {
  if (problem != lastProblem_) {
    lastProblem_ = problem;
    Log::Error(problem, &sceneObject());
  }
}

}  // namespace engine
