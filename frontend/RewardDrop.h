#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// Where a level hands out what a rewarded advertisement earned: at the level's start, one copy
// of `healthPickUp` per owed pick-up, in a row from `position`. Once handed out, the reward is
// no longer owed, so the level after gets nothing more.
class RewardDrop : public engine::Component {
 public:
  engine::AssetRef<engine::SceneObject> healthPickUp;  // template with a HealthItems
  engine::Vector3 position{0, 0, 0};                   // metres, world space, the first copy
  engine::Vector3 spacing{1.5f, 0, 0};                 // metres between copies

  static void Reflect(engine::TypeBuilder<RewardDrop>& type);

  void OnBegin() override;
};
