/*
 * Turns Escape or Start into the `pauseRequested` event and, in the later step of the frame, sets
 * the cursor lock from the menu's state. It never pauses anything itself; what the event does is
 * up to its bindings.
 */
#include "frontend/PauseControls.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/GamepadControl.h"
#include "engine/input/InputManager.h"

void PauseControls::Reflect(engine::TypeBuilder<PauseControls>& type) {
  type.Name("PauseControls")
      .Field("menu", &PauseControls::menu)
      .Field("cursorLock", &PauseControls::cursorLock)
      .Field("endPanels", &PauseControls::endPanels)
      .Field("pauseRequested", &PauseControls::pauseRequested);
}

void PauseControls::OnBegin() {
  // A lock set in content wins over the search.
  if (!cursorLock) {
    cursorLock = engine::Ref<CursorLock>(world().FindFirst<CursorLock>());
  }
}

void PauseControls::OnFrame() {
  if (EndingShows()) {
    return;
  }
  const engine::InputManager& input = world().System<engine::InputManager>();
  if (input.GetKeyDown(engine::Key::Escape) ||
      input.GetGamepadButtonDown(engine::GamepadButton::StartButton)) {
    pauseRequested.Raise();
  }
}

void PauseControls::OnLateFrame() {
  // With either reference unset, the cursor lock is left as it is.
  if (menu && cursorLock) {
    cursorLock->isCursorLocked = !menu->paused && !EndingShows();
  }
}

bool PauseControls::EndingShows() const {
  // Unset end panels count as no ending, so the keys keep working.
  return endPanels && endPanels->IsShowing();
}
