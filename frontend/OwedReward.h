#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

namespace engine {
class World;
}

// What the player has earned from a rewarded advertisement and not yet received. It rides on an
// object of its own that survives scene loads, from the menu where the ad was watched to the
// next level, whose RewardDrop hands it out and removes it.
class OwedReward : public engine::Component {
 public:
  int healthPickUps = 0;  // >= 0

  static void Reflect(engine::TypeBuilder<OwedReward>& type);

  // The run's one OwedReward, made on first use.
  static OwedReward& Of(engine::World& world);
};
