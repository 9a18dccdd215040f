/*
 * Writes the name of a machine's current state, or nothing, into the text on the same object in
 * each late frame.
 */
#include "enemies/StateNameLabel.h"

#include "enemies/BaseStateMachine.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/Text.h"

void StateNameLabel::Reflect(engine::TypeBuilder<StateNameLabel>& type) {
  type.Name("StateNameLabel").Field("machine", &StateNameLabel::machine);
}

void StateNameLabel::OnLateFrame() {
  auto* text = sceneObject().GetComponent<engine::Text>();
  if (text == nullptr) {
    return;
  }
  const bool shown = engine::DebugDraw::enabled() && machine && !machine->isDead();
  // The empty string is written too; otherwise the last name would stay after a death.
  text->SetText(shown ? machine->CurrentStateName() : std::string());
}
