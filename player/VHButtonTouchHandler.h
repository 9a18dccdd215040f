#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/OnScreenButton.h"
#include "engine/ui/PointerTarget.h"

// Lets an on-screen button double as a look pad: while its virtual button is held, dragging the
// finger on it writes the drag into the shared look distance.
class VHButtonTouchHandler : public engine::Component, public engine::PointerTarget {
 public:
  static void Reflect(engine::TypeBuilder<VHButtonTouchHandler>& type);

  [[nodiscard]] bool isPressed() const { return _isPressed; }

  void OnBegin() override;
  void OnFrame() override;
  void OnLateFrame() override;
  [[nodiscard]] unsigned TakenPointerSteps() const override {
    return engine::kPointerPress | engine::kPointerRelease | engine::kPointerDrag;
  }
  void OnPointerDragged(engine::PointerEvent& eventData) override;
  // Looking follows the finger from the first pixel.
  [[nodiscard]] bool WantsDragThreshold() const override { return false; }
  void OnPointerPressed(engine::PointerEvent& eventData) override;
  void OnPointerReleased(engine::PointerEvent& eventData) override;

 private:
  engine::Ref<engine::OnScreenButton> _handler;
  bool _isPressed = false;
  // A drag arrives with the frame's input, before the frame step in which an idle look pad clears
  // the shared look distance; it is written late in the frame, just before the camera rig reads it.
  engine::Vector2 _drag{0};  // screen pixels
  bool _dragPending = false;
};
