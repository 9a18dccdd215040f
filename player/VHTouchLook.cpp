#include "player/VHTouchLook.h"

#include "engine/core/World.h"
#include "engine/input/InputManager.h"

void VHTouchLook::Reflect(engine::TypeBuilder<VHTouchLook>& type) {
  type.Name("VHTouchLook");
}

void VHTouchLook::OnPointerPressed(engine::PointerEvent& eventData) {
  _pressed = true;
  _pointerId = eventData.pointerId;
  _pointerOld = eventData.position;
}

void VHTouchLook::OnPointerReleased(engine::PointerEvent&) {
  _pressed = false;
}

void VHTouchLook::OnFrame() {
  if (!_pressed) {
    TouchDist = engine::Vector2(0);
    return;
  }
  const engine::Vector2 pointer = PointerPosition();
  TouchDist = pointer - _pointerOld;
  _pointerOld = pointer;
}

engine::Vector2 VHTouchLook::PointerPosition() const {
  const engine::InputManager& input = world().System<engine::InputManager>();
  if (_pointerId >= 0 && _pointerId < input.touchesHeld()) {
    return input.GetTouch(_pointerId).position;
  }
  return input.pointerPosition();
}
