/*
 * Decides sight by narrowing: an overlap sphere picks one candidate, then an angle test and a ray
 * check it. Decide writes the machine's Target on every path, and AttackDecision, AttackAction and
 * ChaseAction read it from there, so they act on the result of the latest test.
 */
#include "enemies/EnemyDetectionDecision.h"

#include <vector>

#include "enemies/BaseStateMachine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugDraw.h"

namespace {

// The first collider on the target layers within the sight radius, or nullptr.
engine::SceneObject* FirstInRange(const BaseStateMachine& state, const engine::Vector3& eyes) {
  const std::vector<engine::Collider*> found =
      engine::Physics(state.world()).SphereOverlap(eyes, state.Data->Radius, state.Data->TargetLayer);
  // Only the first collider reported is considered; if it fails the later checks, no other one in
  // range is tried.
  return found.empty() ? nullptr : &found.front()->sceneObject();
}

bool InClearSight(const BaseStateMachine& state, const engine::Vector3& eyes,
                  const engine::SceneObject& seen) {
  const engine::Vector3 root = state.transform().position();
  const engine::Vector3 direction = engine::math::SafeNormalize(seen.transform().position() - root);
  // Half the angle counts to each side of the facing: with Angle 90, a candidate 44 degrees off
  // passes and one at 45 does not.
  if (engine::math::Angle(state.transform().forward(), direction) >= state.Data->Angle * 0.5f) {
    return false;
  }
  // The ray is no longer than the distance to the candidate, so obstructions farther away do not
  // count.
  const float length = glm::distance(eyes, seen.transform().position());
  engine::DebugDraw::Ray(eyes, direction * length);
  return !engine::Physics(state.world()).Raycast(eyes, direction, length, state.Data->ObstructionMask);
}

}  // namespace

bool EnemyDetectionDecision::Decide(BaseStateMachine& state) const {
  // Without a head bone there is no sight origin: such an enemy sees nothing.
  if (!state.Eyes) {
    state.Target = {};
    return false;
  }
  const engine::Vector3 eyes = state.Eyes->position();
  engine::SceneObject* seen = FirstInRange(state, eyes);
  if (seen == nullptr || !InClearSight(state, eyes, *seen)) {
    // Dropping the old target keeps ChaseAction and AttackDecision from using someone who is no
    // longer seen.
    state.Target = {};
    return false;
  }
  state.Target = engine::Ref<engine::SceneObject>(seen);
  return true;
}

void EnemyDetectionDecision::Reflect(engine::TypeBuilder<EnemyDetectionDecision>& type) {
  type.Name("EnemyDetectionDecision");
}
