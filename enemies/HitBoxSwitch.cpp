/*
 * Switches a referenced collider on and off through two operations that content can call by name.
 */
#include "enemies/HitBoxSwitch.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"

void HitBoxSwitch::Reflect(engine::TypeBuilder<HitBoxSwitch>& type) {
  type.Name("HitBoxSwitch")
      .Field("hitbox", &HitBoxSwitch::hitbox)
      .Operation("HitBoxActive", &HitBoxSwitch::HitBoxActive)
      .Operation("HitBoxNonActive", &HitBoxSwitch::HitBoxNonActive);
}

void HitBoxSwitch::OnBegin() {
  HitBoxNonActive();
}

void HitBoxSwitch::HitBoxActive() {
  // Without a collider set, both operations do nothing, so OnBegin can call one unconditionally.
  if (hitbox) {
    hitbox->SetEnabled(true);
  }
}

void HitBoxSwitch::HitBoxNonActive() {
  if (hitbox) {
    hitbox->SetEnabled(false);
  }
}
