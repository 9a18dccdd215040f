#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// In the development view only (--dev): the K key deals `damage` to `target` through the damage
// routing, as a bullet hit would, so hit flashes and deaths can be watched before weapons exist.
class DevelopmentDamageKey : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float damage = 10;  // health removed per press

  static void Reflect(engine::TypeBuilder<DevelopmentDamageKey>& type);

  void OnFrame() override;
};
