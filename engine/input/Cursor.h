#pragma once

namespace engine {

enum class CursorMode {
  Free,         // moves freely over the screen
  Captured,     // held in the window and reported as relative movement only
  KeptInWindow  // moves freely but cannot leave the window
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
  CursorMode cursorMode_ = CursorMode::Free;
  bool visible_ = true;
  bool changed_ = true;
};

}  // namespace engine
