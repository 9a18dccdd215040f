#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Returns to the first scene of the build list 2 seconds of game time after LoadLevelS.
class LoadLevel : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<LoadLevel>& type);

  void LoadLevelS();
  engine::Routine TimeLoad();
};
