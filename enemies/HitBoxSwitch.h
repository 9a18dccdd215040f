#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// On a data-assembled enemy's root: its attack clips switch the striking hand's hit box volume on
// at the start of a blow and off at its end, so the hit box hurts the player only mid-strike.
// The volume is off from creation on.
class HitBoxSwitch : public engine::Component {
 public:
  engine::Ref<engine::Collider> hitbox;

  void HitBoxActive();
  void HitBoxNonActive();

  static void Reflect(engine::TypeBuilder<HitBoxSwitch>& type);

  void OnBegin() override;
};
