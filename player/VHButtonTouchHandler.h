#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/OnScreenButton.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// Lets an on-screen button double as a look pad: while its virtual button is held, dragging the
// finger on it writes the drag into the shared look distance.
class VHButtonTouchHandler : public engine::Component,
                             public engine::IDragHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  static void Reflect(engine::TypeBuilder<VHButtonTouchHandler>& type);

  [[nodiscard]] bool isPressed() const { return _isPressed; }

  void Start() override;
  void Update() override;
  void OnDrag(engine::PointerEventData& eventData) override;
  // Looking follows the finger from the first pixel.
  [[nodiscard]] bool WantsDragThreshold() const override { return false; }
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  engine::Ref<engine::OnScreenButton> _handler;
  bool _isPressed = false;
};
