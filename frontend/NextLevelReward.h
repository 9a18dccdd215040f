#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The prize of the menu's rewarded advertisement: each Grant() owes the player one health
// pick-up at the start of the next level (an OwedReward the level's RewardDrop hands out), and
// says on `caption` how many wait there.
class NextLevelReward : public engine::Component {
 public:
  engine::Ref<engine::Text> caption;  // optional: where the player reads what was earned
  int healthPickUps = 0;              // granted on this screen, >= 0

  static void Reflect(engine::TypeBuilder<NextLevelReward>& type);

  void Grant();
};
