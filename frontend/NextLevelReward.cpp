/*
 * Counts each granted reward twice, once for this screen and once in the OwedReward that travels
 * to the next level.
 */
#include "frontend/NextLevelReward.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "frontend/OwedReward.h"

void NextLevelReward::Reflect(engine::TypeBuilder<NextLevelReward>& type) {
  type.Name("NextLevelReward")
      .Field("caption", &NextLevelReward::caption)
      .Field("healthPickUps", &NextLevelReward::healthPickUps)
      .Operation("Grant", &NextLevelReward::Grant);
}

void NextLevelReward::Grant() {
  ++healthPickUps;
  // The caption uses this total, not the screen's own count: with two already owed from before, a
  // first grant here reads 3.
  const int owed = ++OwedReward::Of(world()).healthPickUps;
  if (engine::Text* text = caption.Get()) {
    text->SetText("Reward earned: " + std::to_string(owed) +
                  (owed == 1 ? " health pick-up waits" : " health pick-ups wait") +
                  " at the next level's start");
  }
}
