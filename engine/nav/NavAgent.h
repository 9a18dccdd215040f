#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/AgentPath.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavLinkCrossing.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMesh;
class NavigationSystem;
template <class T>
class TypeBuilder;

// Walks its object across the navigation mesh to a destination: plans a path, follows its corners
// with the given speed and acceleration, keeps apart from other agents, stops `stoppingDistance`
// short of the end and takes off-mesh links. The navigation system moves agents in the physics
// step, so every OnFrame sees positions of the current step.
//
// The object's origin sits `baseOffset` above the agent's point on the mesh. While the agent
// drives its object (movesObject), moving the object by other means moves the agent along.
// On a link the agent lets go of its object while it waits for CompleteLinkCrossing (or is halted
// mid-crossing), so that game code can carry it over (a jump); nextPosition stays at the link's
// start until then.
class NavAgent final : public Component {
 public:
  static void Reflect(TypeBuilder<NavAgent>& type);

  // Editor fields; changes take effect at the next navigation step. Out-of-range values are
  // reported once and clamped.
  float speed = 3.5f;             // metres per second, >= 0: top speed along the path
  float angularSpeed = 120.0f;    // degrees per second, >= 0: turn rate when turnsObject is set
  float acceleration = 8.0f;      // metres per second squared, >= 0: also the braking rate
  float stoppingDistance = 0.0f;  // metres, >= 0: the agent stops this far short of the path's end
  bool brakes = true;             // slow down so as to halt at stoppingDistance; off: brake only on arrival
  float radius = 0.5f;            // metres, > 0: other agents keep this far from the centre
  float height = 2.0f;            // metres, > 0
  float baseOffset = 0.0f;        // metres: height of the object's origin above the mesh
  bool movesObject = true;        // the agent moves its object
  bool turnsObject = true;        // the agent turns its object toward where it is going
  bool autoCrossLinks = true;     // cross links unaided; off: wait on them for CompleteLinkCrossing
  bool halted = false;            // halt (braking at `acceleration`) while keeping the path

  // Asks for a path to the mesh point nearest `target`; it is planned at the next navigation step
  // (pathBeingPlanned until then). False, with an error logged, when the agent is not on a mesh or no
  // mesh lies near `target`.
  bool SetDestination(const Vector3& target);
  [[nodiscard]] Vector3 destination() const { return destination_; }
  void ResetPath();
  // Puts the agent at the mesh point nearest `position` at once, without a path.
  bool Warp(const Vector3& position);
  // Finishes the link the agent waits on: it stands at the link's far end and walks on.
  void CompleteLinkCrossing();

  [[nodiscard]] bool hasPath() const { return path_.hasPath(); }
  [[nodiscard]] bool pathBeingPlanned() const { return pathBeingPlanned_; }
  [[nodiscard]] PathStatus pathStatus() const { return path_.status(); }
  // Metres along the path to its end; the straight distance while the path is pending; 0 without one.
  [[nodiscard]] float distanceLeft() const;
  // Corners from the agent's position to the end of its path.
  [[nodiscard]] const NavMeshPath& path() const;
  // The corner the agent is heading for.
  [[nodiscard]] Vector3 steeringTarget() const { return steeringTarget_; }
  [[nodiscard]] Vector3 velocity() const { return velocity_; }
  [[nodiscard]] Vector3 desiredVelocity() const { return desiredVelocity_; }
  // Where the agent puts its object: its mesh point raised by baseOffset.
  [[nodiscard]] Vector3 nextPosition() const { return position_ + math::kUp * baseOffset; }
  [[nodiscard]] bool isOnNavMesh() const { return slot_ >= 0; }
  [[nodiscard]] bool isCrossingLink() const { return link_ != LinkPhase::None; }
  [[nodiscard]] NavLinkCrossing currentLinkCrossing() const { return linkData_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationSystem;
  enum class LinkPhase { None, Waiting, Crossing };

  // Driven by NavigationSystem each step: before the crowd moves, then after.
  void Join(NavigationSystem& system);
  void Leave();
  void TryPlace();
  void PrepareStep(float dt, double time);
  void FinishStep(float dt);

  [[nodiscard]] NavCrowdAgentParams CheckedParams();
  void FollowObjectMoves();
  void Relocate(const Vector3& position);
  void PlanPending(double time);
  void Steer(float dt);
  void EnterLink(dtPolyRef link);
  void AdvanceLink(float dt);
  void FinishLink();
  void WriteObjectPlacement(float dt);
  void ReportOnce(const std::string& problem);

  NavigationSystem* system_ = nullptr;  // set while enabled; the system outlives every agent
  int slot_ = -1;                       // crowd slot; -1 while off the mesh
  AgentPath path_;
  Vector3 position_{0};  // on the mesh
  Vector3 velocity_{0};
  Vector3 desiredVelocity_{0};
  Vector3 steeringTarget_{0};
  NavCrowdAgentParams appliedParams_;

  bool hasDestination_ = false;
  bool pathBeingPlanned_ = false;
  bool arrived_ = false;
  Vector3 destination_{0};
  Vector3 destinationOnMesh_{0};
  dtPolyRef destinationPolygon_ = 0;
  double lastFullPlanTime_ = -1e9;
  float sinceTopologyCheck_ = 0;

  LinkPhase link_ = LinkPhase::None;
  NavLinkCrossing linkData_;
  bool linkReachedStart_ = false;

  std::uint64_t writtenVersion_ = 0;
  std::uint64_t placementTriedVersion_ = 0;
  bool placementTried_ = false;
  std::string lastProblem_;

  mutable NavMeshPath cachedPath_;
  mutable std::uint64_t cachedPathStep_ = UINT64_MAX;
};

}  // namespace engine
