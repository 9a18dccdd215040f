#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <cassert>

#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

constexpr int kAvoidanceProfile = 0;
constexpr float kSeparationWeight = 2.0f;
constexpr float kCollisionQueryRadii = 12.0f;    // neighbours within this many radii are considered
constexpr float kPathOptimisationRadii = 30.0f;  // unused by velocity-driven agents, required > 0

dtCrowdAgentParams DetourParams(const NavCrowdAgentParams& params) {
  dtCrowdAgentParams detour{};
  detour.radius = params.radius;
  detour.height = params.height;
  detour.maxAcceleration = params.acceleration;
  detour.maxSpeed = params.speed;
  detour.collisionQueryRange = params.radius * kCollisionQueryRadii;
  detour.pathOptimizationRange = params.radius * kPathOptimisationRadii;
  detour.separationWeight = kSeparationWeight;
  detour.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  detour.obstacleAvoidanceType = kAvoidanceProfile;
  detour.queryFilterType = 0;
  return detour;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : crowd_(dtAllocCrowd(), dtFreeCrowd), capacity_(maxAgents) {
  valid_ = crowd_ && crowd_->init(maxAgents, maxAgentRadius, &mesh.detour());
  if (!valid_) {
    return;
  }
  // A middle setting of the sampler: smooth enough for a crowd of chasers at a fraction of the cost
  // of the finest one.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(kAvoidanceProfile);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(kAvoidanceProfile, &avoidance);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const Vector3& position, const NavCrowdAgentParams& params) {
  const dtCrowdAgentParams detour = DetourParams(params);
  const int slot = crowd_->addAgent(&position.x, &detour);
  if (slot < 0) {
    return -1;
  }
  if (Agent(slot).state == DT_CROWDAGENT_STATE_INVALID) {
    crowd_->removeAgent(slot);
    return -1;
  }
  RequestVelocity(slot, Vector3(0));
  return slot;
}

void NavCrowd::Remove(int slot) {
  crowd_->removeAgent(slot);
}

void NavCrowd::SetParams(int slot, const NavCrowdAgentParams& params) {
  const dtCrowdAgentParams detour = DetourParams(params);
  crowd_->updateAgentParameters(slot, &detour);
}

void NavCrowd::RequestVelocity(int slot, const Vector3& velocity) {
  // The sampler scales every candidate velocity by the desired speed, so for an agent asked to
  // stand it can only answer zero, which is what the crowd takes without it: the agent comes to
  // rest the same either way. A crowd that has reached its target stands for the most part.
  unsigned char& flags = Agent(slot).params.updateFlags;
  if (velocity == Vector3(0)) {
    flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  } else {
    flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  crowd_->requestMoveVelocity(slot, &velocity.x);
}

void NavCrowd::SetVelocity(int slot, const Vector3& velocity) {
  dtVcopy(Agent(slot).vel, &velocity.x);
}

void NavCrowd::Place(int slot, dtPolyRef polygon, const Vector3& position) {
  dtCrowdAgent& agent = Agent(slot);
  agent.corridor.reset(polygon, &position.x);
  agent.boundary.reset();
  dtVcopy(agent.npos, &position.x);
  dtVset(agent.vel, 0, 0, 0);
  dtVset(agent.dvel, 0, 0, 0);
  dtVset(agent.nvel, 0, 0, 0);
  agent.state = DT_CROWDAGENT_STATE_WALKING;
}

void NavCrowd::Hold(int slot, const Vector3& position) {
  dtCrowdAgent& agent = Agent(slot);
  dtVcopy(agent.npos, &position.x);
  dtVset(agent.vel, 0, 0, 0);
  dtVset(agent.dvel, 0, 0, 0);
  dtVset(agent.nvel, 0, 0, 0);
  agent.state = DT_CROWDAGENT_STATE_OFFMESH;
}

void NavCrowd::Advance(float dt) {
  crowd_->update(dt, nullptr);
}

Vector3 NavCrowd::Position(int slot) const {
  const float* p = Agent(slot).npos;
  return {p[0], p[1], p[2]};
}

Vector3 NavCrowd::Velocity(int slot) const {
  const float* v = Agent(slot).vel;
  return {v[0], v[1], v[2]};
}

dtCrowdAgent& NavCrowd::Agent(int slot) const {
  assert(slot >= 0 && slot < capacity_);
  return *crowd_->getEditableAgent(slot);
}

}  // namespace engine
