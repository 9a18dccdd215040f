#pragma once

#include <cstdint>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerTarget.h"

// The touch look pad: while pressed, publishes in TouchDist how far the pressing finger (or the
// mouse) moved since the last frame. The camera reads it through the input handler.
class VHTouchLook : public engine::Component, public engine::PointerTarget {
 public:
  // Screen pixels moved this frame, x right and y up. Shared by every look pad and look button
  // of the process: a pad not held resets it each frame, a held one overwrites it.
  static inline engine::Vector2 TouchDist{0};

  static void Reflect(engine::TypeBuilder<VHTouchLook>& type);

  [[nodiscard]] bool pressed() const { return _pressed; }

  [[nodiscard]] unsigned TakenPointerSteps() const override {
    return engine::kPointerPress | engine::kPointerRelease;
  }
  void OnPointerPressed(engine::PointerEvent& eventData) override;
  void OnPointerReleased(engine::PointerEvent& eventData) override;
  void OnFrame() override;

 private:
  // The pressing pointer's position now: the touch with its finger id, or the mouse for the
  // mouse's negative id. A touch is found by its id, not by its place in the touch list, which
  // shifts when another finger lifts; a finger no longer on the screen stays where it was seen.
  [[nodiscard]] engine::Vector2 PointerPosition() const;

  engine::Vector2 _pointerOld{0};
  std::int32_t _pointerId = 0;
  bool _pressed = false;
};
