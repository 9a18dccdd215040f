/*
 * Remembers the wanted cursor with a sticky change mark: setting a value back leaves it set until
 * TakeChanged clears it.
 */
#include "engine/input/Cursor.h"

namespace engine {

void Cursor::SetLockState(CursorMode mode) {
  changed_ = changed_ || mode != cursorMode_;
  cursorMode_ = mode;
}

void Cursor::SetVisible(bool visible) {
  changed_ = changed_ || visible != visible_;
  visible_ = visible;
}

bool Cursor::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace engine
