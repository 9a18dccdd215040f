#include "player/VHButtonTouchHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"
#include "player/VHTouchLook.h"

void VHButtonTouchHandler::Reflect(engine::TypeBuilder<VHButtonTouchHandler>& type) {
  type.Name("VHButtonTouchHandler");
}

void VHButtonTouchHandler::Start() {
  _handler = gameObject().GetComponent<engine::OnScreenButton>();
}

void VHButtonTouchHandler::Update() {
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

void VHButtonTouchHandler::OnDrag(engine::PointerEventData& eventData) {
  if (_isPressed) {
    VHTouchLook::TouchDist = eventData.delta;
  }
}

void VHButtonTouchHandler::OnPointerDown(engine::PointerEventData&) {}

void VHButtonTouchHandler::OnPointerUp(engine::PointerEventData&) {
  if (_isPressed) {
    VHTouchLook::TouchDist = engine::Vector2(0);
  }
}
