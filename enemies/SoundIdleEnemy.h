#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// An enemy's idle-sound marker that content may place on an enemy; it has no fields and does nothing.
class SoundIdleEnemy : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<SoundIdleEnemy>& type);
};
