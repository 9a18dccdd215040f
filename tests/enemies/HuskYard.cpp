/*
 * Builds a floor with its navigation mesh, in that order because the mesh is made from the floor's
 * collider, and fills it with enemies and a player.
 */
#include "tests/enemies/HuskYard.h"

#include "engine/core/SceneObject.h"

namespace enemy_test {

HuskYard::HuskYard(float frameTime) : EnemyYard(frameTime) {
  Floor();
  BuildNavMesh();
}

BaseStateMachine& HuskYard::Husk(const engine::Vector3& position) {
  return *Spawn("enemies/Husk.json", position).GetComponent<BaseStateMachine>();
}

PlayerHealth& HuskYard::TargetPlayer(const engine::Vector3& feet) {
  PlayerHealth& player = Player(feet);
  player.sceneObject().SetLayer(kPlayerLayer);
  return player;
}

AIData& HuskYard::OwnData(BaseStateMachine& machine) {
  // Copied because machines may share one AIData, and a change would reach them all.
  auto own = std::make_shared<AIData>(*machine.Data);
  machine.Data = engine::AssetRef<AIData>(own, "data/enemies/TestHusk.json");
  return *own;
}

}  // namespace enemy_test
