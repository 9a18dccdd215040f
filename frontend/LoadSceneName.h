#pragma once

#include <string>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Loads a scene by name 7 seconds of game time after Load.
class LoadSceneName : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<LoadSceneName>& type);

  // `index` is the name of the scene to load (an unknown one is logged when the time comes).
  void Load(std::string index);
  engine::Routine LoadSceneAfterDelay(std::string index);
};
