/*
 * Turns drags on an on-screen button into camera look movement while that button is held. OnFrame
 * follows the button by name, OnPointerDragged keeps the delta only while it is pressed, and
 * OnLateFrame passes it to the static VHTouchLook::TouchDist, which VHInputHandler reads for the
 * look axes.
 */
#include "player/VHButtonTouchHandler.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"
#include "player/VHTouchLook.h"

void VHButtonTouchHandler::Reflect(engine::TypeBuilder<VHButtonTouchHandler>& type) {
  type.Name("VHButtonTouchHandler")
      .Working("_handler", &VHButtonTouchHandler::_handler)
      .Working("_isPressed", &VHButtonTouchHandler::_isPressed);
}

void VHButtonTouchHandler::OnBegin() {
  _handler = sceneObject().GetComponent<engine::OnScreenButton>();
}

void VHButtonTouchHandler::OnFrame() {
  if (!_handler) {
    return;
  }
  const engine::VirtualInput& buttons = world().System<engine::VirtualInput>();
  if (buttons.GetButtonDown(_handler->buttonName)) {
    _isPressed = true;
  } else if (buttons.GetButtonUp(_handler->buttonName)) {
    _isPressed = false;
  }
}

void VHButtonTouchHandler::OnLateFrame() {
  if (_dragPending) {
    VHTouchLook::TouchDist = _drag;
    _dragPending = false;
  }
}

void VHButtonTouchHandler::OnPointerDragged(engine::PointerEvent& eventData) {
  if (_isPressed) {
    _drag = eventData.delta;
    _dragPending = true;
  }
}

void VHButtonTouchHandler::OnPointerPressed(engine::PointerEvent&) {}

void VHButtonTouchHandler::OnPointerReleased(engine::PointerEvent&) {
  // The pending drag is dropped together with the shared distance, or OnLateFrame would write it
  // back after the finger has lifted.
  if (_isPressed) {
    VHTouchLook::TouchDist = engine::Vector2(0);
    _dragPending = false;
  }
}
