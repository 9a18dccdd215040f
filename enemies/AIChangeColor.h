#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// An enemy cosmetic that content may place on an enemy; it has no fields and does nothing.
class AIChangeColor : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<AIChangeColor>& type);
};
