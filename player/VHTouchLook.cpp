/*
 * Turns a held pointer into per-frame movement: the press records its id and position, each held
 * frame publishes the difference and moves the reference point along, and after a release the next
 * frame publishes zero.
 */
#include "player/VHTouchLook.h"

#include <algorithm>
#include <vector>
#include "engine/content/TypeRegistry.h"

#include "engine/core/World.h"
#include "engine/input/InputManager.h"

void VHTouchLook::Reflect(engine::TypeBuilder<VHTouchLook>& type) {
  type.Name("VHTouchLook")
      .Working("_pointerOld", &VHTouchLook::_pointerOld)
      .Working("_pointerId", &VHTouchLook::_pointerId)
      .Working("_pressed", &VHTouchLook::_pressed);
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
  // Moving from (100, 50) to (104, 47) gives (4, -3).
  TouchDist = pointer - _pointerOld;
  _pointerOld = pointer;
}

engine::Vector2 VHTouchLook::PointerPosition() const {
  const engine::InputManager& input = world().System<engine::InputManager>();
  if (_pointerId < 0) {
    return input.pointerPosition();
  }
  const std::vector<engine::Touch>& touches = input.touches();
  const auto touch = std::find_if(touches.begin(), touches.end(),
                                  [this](const engine::Touch& each) { return each.fingerId == _pointerId; });
  // Falling back to the last position makes the difference zero, so a vanished finger stops the
  // look instead of making it jump.
  return touch != touches.end() ? touch->position : _pointerOld;
}
