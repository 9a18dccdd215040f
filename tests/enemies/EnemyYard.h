#pragma once

// Small scenes for the enemy kinds that walk the navigation mesh: the gameplay yard with every
// game type known, static blocks to build a mesh from, the real enemy templates, and stand-in
// templates whose copies are counted.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "tests/gameplay/GameplayYard.h"
#include "tests/support/ScratchFolder.h"

namespace enemy_test {

class EnemyYard : public gameplay_test::GameplayYard {
 public:
  explicit EnemyYard(float frameTime = 1.0f / 60.0f);

  // A static box whose top face is at `top`, centred on (x, z) of `center`.
  engine::SceneObject& Block(const std::string& name, const engine::Vector3& topCenter,
                             const engine::Vector3& size, const std::string& tag = "Untagged");
  // A one-way or two-way link between two points of the mesh.
  engine::SceneObject& Link(const engine::Vector3& start, const engine::Vector3& end, bool biDirectional);
  // Builds the navigation mesh from the scene's static colliders on `walkable` and its links;
  // false when it failed.
  bool BuildNavMesh(engine::LayerMask walkable = engine::LayerMask::All());

  // A copy of content/templates/<path> at `position`, facing +z turned `heading` degrees toward +x.
  engine::SceneObject& Spawn(const std::string& path, const engine::Vector3& position, float heading = 0);
  // The player's body on the "Player" layer, where the enemies' sight and proximity look for it.
  PlayerHealth& VisiblePlayer(const engine::Vector3& feet);

  // An inactive object standing in for a template: its copies keep its name, so they can be
  // counted and looked at, and they do nothing.
  engine::AssetRef<engine::SceneObject> StandIn(const std::string& name);
  // The copies made of a stand-in so far.
  [[nodiscard]] std::vector<engine::SceneObject*> CopiesOf(
      const engine::AssetRef<engine::SceneObject>& standIn);

 private:
  engine::testing::ScratchFolder navigationCache_;
};

}  // namespace enemy_test
