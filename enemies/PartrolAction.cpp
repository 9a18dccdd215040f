/*
 * Sends an agent from one random point of the navigation mesh to another. Execute takes the agent,
 * the distances and the position from the machine it is given, and RandomPoint does the search;
 * the action itself stores nothing, so many machines can share it.
 */
#include "enemies/PartrolAction.h"

#include "enemies/BaseStateMachine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavPoint.h"
#include "engine/nav/NavigationSystem.h"

namespace {

// Uniform inside the unit ball, by rejection: a cube sample kept only when it falls inside.
engine::Vector3 InsideUnitSphere(engine::Random& random) {
  // The ball fills about 52% of the cube, so a point takes about two samples on average. Scaling
  // each sample to fit the ball instead would make the points uneven.
  while (true) {
    const engine::Vector3 candidate(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                    random.Range(-1.0f, 1.0f));
    if (glm::length2(candidate) <= 1) {
      return candidate;
    }
  }
}

}  // namespace

void PartrolAction::Execute(BaseStateMachine& stateMachine) const {
  engine::NavAgent* agent = stateMachine.Agent.Get();
  if (stateMachine.IsAttacking() || !agent) {
    return;
  }
  // Still under way: without this return a new destination would be picked in every frame.
  if (agent->distanceLeft() > stateMachine.Data->StopDistance) {
    return;
  }
  engine::Vector3 point(0);
  // When no point is found the agent keeps its old destination, and the search runs again in the
  // next frame.
  if (RandomPoint(stateMachine.world(), stateMachine.transform().position(), stateMachine.Data->WonderRange,
                  point)) {
    agent->turnsObject = true;
    agent->SetDestination(point);
  }
}

bool PartrolAction::RandomPoint(engine::World& world, const engine::Vector3& center, float range,
                                engine::Vector3& result) {
  const auto& navigation = world.System<engine::NavigationSystem>();
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Candidates also lie above and below the centre. With a range of 10, one that is 6 metres
    // over the only floor finds no mesh within 1 metre and costs a try.
    const engine::Vector3 candidate = center + InsideUnitSphere(world.random()) * range;
    engine::NavPoint hit;
    if (navigation.NearestPoint(candidate, hit, kMeshSearchRadius) && hit.hit) {
      result = hit.position;
      return true;
    }
  }
  result = engine::Vector3(0);
  return false;
}

void PartrolAction::Reflect(engine::TypeBuilder<PartrolAction>& type) {
  type.Name("PartrolAction");
}
