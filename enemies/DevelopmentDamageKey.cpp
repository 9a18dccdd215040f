/*
 * Turns a press of the key into one hit on the chosen target, placed at the target's own position.
 * GetKeyDown reports the press and not the hold, so keeping the key down does not repeat the
 * damage.
 */
#include "enemies/DevelopmentDamageKey.h"

#include "enemies/CommonFunctions.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/render/DebugDraw.h"

void DevelopmentDamageKey::Reflect(engine::TypeBuilder<DevelopmentDamageKey>& type) {
  type.Name("DevelopmentDamageKey")
      .Field("target", &DevelopmentDamageKey::target)
      .Field("damage", &DevelopmentDamageKey::damage);
}

void DevelopmentDamageKey::OnFrame() {
  if (!engine::DebugDraw::enabled() || !target) {
    return;
  }
  if (world().System<engine::InputManager>().GetKeyDown(engine::Key::K)) {
    Varnhold::CommonFunctions::ApplyDamage(*target, damage, target->transform().position());
  }
}
