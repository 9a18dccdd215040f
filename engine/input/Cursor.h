#pragma once

namespace engine {

enum class CursorMode {
  None,     // free
  Locked,   // held in the window and reported as relative movement only
  Confined  // kept inside the window
};

// The mouse cursor's wanted lock state and visibility. The input manager applies changes to the
// window at its next poll, and only when there is a window; without one the state is only kept.
class Cursor {
 public:
  [[nodiscard]] CursorMode cursorMode() const { return cursorMode_; }
  [[nodiscard]] bool visible() const { return visible_; }
  void SetLockState(CursorMode mode);
  void SetVisible(bool visible);

  // Whether anything changed since the last call.
  [[nodiscard]] bool TakeChanged();

 private:
  CursorMode cursorMode_ = CursorMode::None;
  bool visible_ = true;
  bool changed_ = true;
};

}  // namespace engine
