#include "enemies/AI.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugDraw.h"

namespace {

constexpr float kSightInterval = 0.3f;    // seconds between two sight tests
constexpr float kProximityMargin = 0.7f;  // metres beyond the agent's radius felt without looking
constexpr float kAttackMargin = 0.6f;     // metres beyond stopDistance within which attacks come
constexpr float kPatrolStopping = 1;      // metres: a patrol point nearer than this is reached
// metres: where the agent stops short of its patrol destination. The destination already lies 2/3
// of kPatrolStopping short of the point; stopping a whole kPatrolStopping before that would leave
// the enemy 1.67 m off, never reaching its point.
constexpr float kPatrolAgentStopping = 0.2f;
constexpr float kChaseStopping = 0.2f;    // metres: the agent's stopping distance on a chase
constexpr float kPatrolShortest = 1.25f;  // the patrol lasts at least maxTimeToWaiting over this
constexpr float kNearAcceleration = 25;   // m/s² within stopDistance of the path's end
constexpr float kFarAcceleration = 60;    // m/s² farther away
constexpr float kAnimationFollow = 5;     // per second: how fast "Walk" follows the speed
constexpr float kGroundSkin = 0.05f;      // metres of the sight ray left out at the target's feet
constexpr int kConeEdges = 16;            // segments of the sight cone's arc in the development view
constexpr float kConeLift = 0.05f;        // metres above the feet the cone is drawn at

const engine::Color kPathColour{0, 1, 0, 1};
const engine::Color kConeColour{1, 0.85f, 0.1f, 1};
const engine::Color kSeeingColour{1, 0.15f, 0.1f, 1};

const char* ModeName(MoveCondition mode) {
  for (const auto& [value, name] : engine::EnumNames<MoveCondition>::kValues) {
    if (value == mode) {
      return name;
    }
  }
  return "?";
}

engine::Vector3 Flat(const engine::Vector3& v) {
  return {v.x, 0, v.z};
}

}  // namespace

void AI::Reflect(engine::TypeBuilder<AI>& type) {
  type.Name("AI")
      .Field("angularSpeed", &AI::angularSpeed)
      .Field("patrolSpeed", &AI::patrolSpeed)
      .Field("chaseSpeed", &AI::chaseSpeed)
      .Field("maxTimeOnWaiting", &AI::maxTimeOnWaiting)
      .Field("maxTimeOnChasing", &AI::maxTimeOnChasing)
      .Field("maxDelayAttack", &AI::maxDelayAttack)
      .Field("maxTimeToWaiting", &AI::maxTimeToWaiting)
      .Field("stopDistance", &AI::stopDistance)
      .Field("moveCondition", &AI::moveCondition)
      .Field("patrolPoint", &AI::patrolPoint)
      .Field("PFOV", &AI::PFOV)
      .Field("range", &AI::range)
      .Field("angle", &AI::angle)
      .Field("playerMask", &AI::playerMask)
      .Field("obstructionMask", &AI::obstructionMask)
      .Working("target", &AI::target)
      .Working("isSeePlayer", &AI::isSeePlayer)
      .Working("agent", &AI::agent)
      .Working("audioSource", &AI::audioSource)
      .Working("currentDistance", &AI::currentDistance)
      .Working("newTargetFaced", &AI::newTargetFaced)
      .Working("animator", &AI::animator)
      .Working("capsuleCollider", &AI::capsuleCollider)
      .Working("index", &AI::index)
      .Working("currentTimeOnWaiting", &AI::currentTimeOnWaiting)
      .Working("currentTimeOnChasing", &AI::currentTimeOnChasing)
      .Working("currentTimeAttack", &AI::currentTimeAttack)
      .Working("currentTimeToWaiting", &AI::currentTimeToWaiting)
      .Working("newMagnitude", &AI::newMagnitude)
      .Operation("AudioEvent", &AI::AudioEvent)
      .Operation("DamageTarget", &AI::DamageTarget);
}

void AI::OnBegin() {
  agent = sceneObject().GetComponent<engine::NavAgent>();
  animator = sceneObject().GetComponent<engine::Animator>();
  capsuleCollider = sceneObject().GetComponent<engine::CapsuleCollider>();
  audioSource = sceneObject().GetComponent<engine::AudioSource>();
  index = RandomPatrolIndex();
  StartRoutine(FOVRoutine());
}

engine::Routine AI::FOVRoutine() {
  const engine::Seconds wait{kSightInterval};
  while (true) {
    co_await wait;
    FieldOfView();
  }
}

void AI::FieldOfView() {
  if (Proximity()) {
    SwitchMoveCondition(MoveCondition::Chase);
  }
  isSeePlayer = PFOV && SeesTargetFrom(PFOV->transform().position());
  if (isSeePlayer) {
    SwitchMoveCondition(MoveCondition::Chase);
  }
}

bool AI::Proximity() {
  const float radius = (agent ? agent->radius : 0.0f) + kProximityMargin;
  const std::vector<engine::Collider*> near =
      engine::Physics(world()).SphereOverlap(transform().position(), radius, playerMask);
  if (near.empty()) {
    return false;
  }
  target = engine::Ref<engine::SceneObject>(&near.front()->sceneObject());
  return true;
}

bool AI::SeesTargetFrom(const engine::Vector3& eye) {
  const engine::Physics physics(world());
  const std::vector<engine::Collider*> inRange = physics.SphereOverlap(eye, range, playerMask);
  if (inRange.empty()) {
    return false;
  }
  target = engine::Ref<engine::SceneObject>(&inRange.front()->sceneObject());
  const engine::Vector3 toTarget = target->transform().position() - eye;
  const engine::Vector3 direction = engine::math::SafeNormalize(toTarget);
  if (engine::math::Angle(transform().forward(), direction) >= angle * 0.5f) {
    return false;
  }
  // The target's root stands on the ground, and a ray that ends on the ground's surface grazes
  // it: it stops a little short, so the floor under the player's feet hides nothing.
  const float reach = std::max(glm::length(toTarget) - kGroundSkin, 0.0f);
  return !physics.Raycast(eye, direction, reach, obstructionMask);
}

void AI::SwitchMoveCondition(MoveCondition newMoveCondition) {
  if (newMoveCondition == moveCondition) {
    return;
  }
  moveCondition = newMoveCondition;
  engine::Log::Info(std::string("nilai moveCondition berubah menjadi ") + ModeName(moveCondition), this);
  index = RandomPatrolIndex();
  currentTimeToWaiting = 0;
  currentTimeOnWaiting = 0;
  currentTimeOnChasing = 0;
}

int AI::RandomPatrolIndex() {
  return world().random().Range(0, static_cast<int>(patrolPoint.size()));
}

void AI::OnFrame() {
  switch (moveCondition) {
    case MoveCondition::Patrol:
      Patroling();
      break;
    case MoveCondition::Chase:
      Chasing();
      break;
    case MoveCondition::Wait:
      Waiting();
      break;
  }
  FitCapsuleToAgent();
  TuneAgentBraking();
  AnimationSystem();
  Rotation();
  DrawDevelopmentView();
}

void AI::Patroling() {
  const float dt = time().deltaTime();
  // Without patrol points there is nowhere to go: the enemy stands and still rests in turns.
  const bool hasPoint = index >= 0 && index < static_cast<int>(patrolPoint.size()) && patrolPoint[index];
  const engine::Vector3 own = transform().position();
  const engine::Vector3 point = hasPoint ? patrolPoint[index]->transform().position() : own;
  if (agent) {
    agent->stoppingDistance = kPatrolAgentStopping;
    agent->speed = patrolSpeed;
    SetAgentDestination(CalculatePositionWithDistance(own, point, kPatrolStopping / 1.5f));
    newTargetFaced = agent->steeringTarget();
  }
  currentDistance = glm::distance(own, point);
  if (hasPoint && currentDistance < kPatrolStopping) {
    SwitchMoveCondition(MoveCondition::Wait);
  }
  const float longestPatrol = world().random().Range(maxTimeToWaiting / kPatrolShortest, maxTimeToWaiting);
  if (currentTimeToWaiting > longestPatrol) {
    SwitchMoveCondition(MoveCondition::Wait);
    return;
  }
  currentTimeToWaiting += dt;
}

void AI::Waiting() {
  SetAgentDestination(transform().position());
  if (currentTimeOnWaiting > maxTimeOnWaiting) {
    SwitchMoveCondition(MoveCondition::Patrol);
    return;
  }
  currentTimeOnWaiting += time().deltaTime();
}

void AI::Chasing() {
  const float dt = time().deltaTime();
  const engine::Vector3 own = transform().position();
  // A chase always has a target: the sight test sets one before it switches here. A scene that
  // starts in Chase without one waits where it stands until sight finds the player.
  const engine::Vector3 goal = target ? target->transform().position() : own;
  if (agent) {
    agent->stoppingDistance = kChaseStopping;
    agent->speed = chaseSpeed;
    SetAgentDestination(CalculatePositionWithDistance(own, goal, stopDistance));
  }
  currentDistance = glm::distance(own, goal);
  if (currentTimeOnChasing > maxTimeOnChasing) {
    SwitchMoveCondition(MoveCondition::Wait);
  }
  if (currentDistance < stopDistance + kAttackMargin) {
    newTargetFaced = goal;
    if (isSeePlayer && currentTimeAttack > maxDelayAttack) {
      if (animator) {
        animator->SetTrigger("Attack");
      }
      currentTimeAttack = 0;
    }
  } else if (agent) {
    newTargetFaced = agent->steeringTarget();
  }
  if (currentTimeAttack < maxDelayAttack) {
    currentTimeAttack += dt;
  }
  if (!isSeePlayer) {
    currentTimeOnChasing += dt;
  } else if (currentTimeOnChasing > 0) {
    currentTimeOnChasing = 0;
  }
}

void AI::SetAgentDestination(const engine::Vector3& destination) {
  if (agent && agent->isOnNavMesh()) {
    agent->SetDestination(destination);
  }
}

void AI::FitCapsuleToAgent() {
  if (!capsuleCollider || !agent) {
    return;
  }
  capsuleCollider->SetHeight(agent->height);
  const engine::Vector3 center = capsuleCollider->center();
  capsuleCollider->SetCenter({center.x, 1 - agent->baseOffset, center.z});
  capsuleCollider->SetRadius(agent->radius * 0.5f);
}

void AI::TuneAgentBraking() {
  if (!agent) {
    return;
  }
  agent->brakes = false;
  if (agent->hasPath()) {
    agent->acceleration = agent->distanceLeft() < stopDistance ? kNearAcceleration : kFarAcceleration;
  }
}

void AI::AnimationSystem() {
  const float speed = agent ? glm::length(agent->velocity()) : 0.0f;
  newMagnitude = engine::math::Lerp(newMagnitude, speed, time().deltaTime() * kAnimationFollow);
  if (animator) {
    animator->SetFloat("Walk", newMagnitude);
  }
}

void AI::Rotation() {
  const engine::Vector3 flat = Flat(newTargetFaced - transform().position());
  if (flat != engine::Vector3(0)) {
    transform().SetRotation(engine::math::RotateTowards(
        transform().rotation(), engine::math::LookRotation(flat), angularSpeed * time().deltaTime()));
  }
  if (agent) {
    agent->turnsObject = false;
  }
}

engine::Vector3 AI::CalculatePositionWithDistance(const engine::Vector3& start, const engine::Vector3& end,
                                                  float m_stopDistance) {
  const float distance = std::clamp(glm::distance(start, end), 0.0f, m_stopDistance);
  return end + engine::math::SafeNormalize(start - end) * distance;
}

void AI::AudioEvent(engine::AssetRef<engine::AudioClip> clip) {
  if (audioSource && clip) {
    audioSource->PlayOneShot(std::move(clip));
  }
}

void AI::DamageTarget(float damageAmount) {
  std::ostringstream line;
  line << "Attacked Player: " << damageAmount;
  engine::Log::Info(line.str(), this);
}

void AI::DrawDevelopmentView() const {
  if (!engine::DebugDraw::enabled()) {
    return;
  }
  if (agent && agent->hasPath()) {
    const engine::NavMeshPath& path = agent->path();
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
      engine::DebugDraw::Line(path.corners[i - 1], path.corners[i], kPathColour);
    }
  }
  if (!PFOV) {
    return;
  }
  // The sight cone laid on the ground at the patroller's feet, where it reads best from the
  // follow camera, with a line from the eye to the player while it sees the player.
  const engine::Vector3 eye = PFOV->transform().position();
  const engine::Vector3 apex = transform().position() + engine::math::kUp * kConeLift;
  const engine::Color colour = isSeePlayer ? kSeeingColour : kConeColour;
  const engine::Vector3 forward = engine::math::SafeNormalize(Flat(transform().forward()));
  engine::Vector3 previous = apex;
  for (int edge = 0; edge <= kConeEdges; ++edge) {
    const float degrees = -angle * 0.5f + angle * static_cast<float>(edge) / kConeEdges;
    const engine::Vector3 point =
        apex + engine::math::AngleAxis(degrees, engine::math::kUp) * forward * range;
    engine::DebugDraw::Line(previous, point, colour);
    previous = point;
  }
  engine::DebugDraw::Line(previous, apex, colour);
  if (isSeePlayer && target) {
    engine::DebugDraw::Line(eye, target->transform().position(), kSeeingColour);
  }
}
