#pragma once

#include "engine/content/ContentFwd.h"
#include "weapons/AnimationStateFlag.h"

// On the reload states of the player's animation controller: "IsReload" is set while the state
// plays, which locks out every other weapon action and the left-hand grip.
class WeaponReloadEvent : public AnimationStateFlag {
 public:
  WeaponReloadEvent() : AnimationStateFlag("IsReload") {}

  static void Reflect(engine::TypeBuilder<WeaponReloadEvent>& type);
};
