#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/EditorEvent.h"
#include "engine/core/Component.h"

// The level's goal: a trigger volume the player must reach. The first time the player enters
// it, the level counts as completed, the player is spared all further harm and `completed` is
// raised (bound in content to unlocking the next level and showing the "level complete" panel).
// Later visits change nothing.
class LevelGoal : public engine::Component {
 public:
  engine::EditorEvent completed;
  bool isCompleted = false;

  static void Reflect(engine::TypeBuilder<LevelGoal>& type);

  // Completes the level as if the player had reached the goal.
  void Complete();

  void OnTriggerEntered(engine::Collider& other) override;
};
