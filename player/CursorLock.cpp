/*
 * Writes the cursor's mode and visibility from one flag, then lets Escape flip that flag.
 */
#include "player/CursorLock.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"

void CursorLock::Reflect(engine::TypeBuilder<CursorLock>& type) {
  type.Name("CursorLock").Field("isCursorLocked", &CursorLock::isCursorLocked);
}

void CursorLock::OnFrame() {
  engine::InputManager& input = world().System<engine::InputManager>();
  engine::Cursor& cursor = input.cursor();
  // Written every frame and not just on a change, so the cursor follows the flag again even after
  // other code has altered it.
  cursor.SetLockState(isCursorLocked ? engine::CursorMode::Captured : engine::CursorMode::Free);
  cursor.SetVisible(!isCursorLocked);
  if (input.GetKeyDown(engine::Key::Escape)) {
    isCursorLocked = !isCursorLocked;
  }
}
