#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The prize of the menu's rewarded advertisement: each Grant() owes the player one health
// pick-up at the start of the next level, and says so on `caption`.
class NextLevelReward : public engine::Component {
 public:
  engine::Ref<engine::Text> caption;  // optional: where the player reads what was earned
  int healthPickUps = 0;              // owed to the player, >= 0

  static void Reflect(engine::TypeBuilder<NextLevelReward>& type);

  void Grant();
};
