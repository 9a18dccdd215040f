/*
 * Merges pointer presses and direct calls into one hold on a named virtual button. Each handler
 * samples pressed() first, changes the pointer set or the call flag, then hands the old state to
 * Hold or LetGo, which tell VirtualInput only when the combined state flips.
 */
#include "engine/input/OnScreenButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"

namespace engine {

void OnScreenButton::Reflect(TypeBuilder<OnScreenButton>& type) {
  type.Name("OnScreenButton")
      .Field("buttonName", &OnScreenButton::buttonName)
      .Working("pressed", &OnScreenButton::pressed)
      .Operation("Press", &OnScreenButton::Press)
      .Operation("Release", &OnScreenButton::Release);
}

void OnScreenButton::Hold(bool wasPressed) {
  // A second finger changes nothing here, so the button counts as one holder however many pointers
  // are on it.
  if (!wasPressed && pressed()) {
    world().System<VirtualInput>().Press(buttonName);
  }
}

void OnScreenButton::LetGo(bool wasPressed) {
  if (wasPressed && !pressed()) {
    world().System<VirtualInput>().Release(buttonName);
  }
}

void OnScreenButton::Press() {
  const bool wasPressed = pressed();
  pressedByCall_ = true;
  Hold(wasPressed);
}

void OnScreenButton::Release() {
  const bool wasPressed = pressed();
  // A finger still on the button keeps pressed() true, and the virtual button stays held until it
  // lifts.
  pressedByCall_ = false;
  LetGo(wasPressed);
}

void OnScreenButton::OnPointerPressed(PointerEvent& eventData) {
  const bool wasPressed = pressed();
  pointers_.insert(eventData.pointerId);
  Hold(wasPressed);
}

void OnScreenButton::OnPointerReleased(PointerEvent& eventData) {
  const bool wasPressed = pressed();
  pointers_.erase(eventData.pointerId);
  LetGo(wasPressed);
}

void OnScreenButton::OnDisabled() {
  // Drops every source at once, so that disabling a held button does not leave its virtual button
  // down.
  const bool wasPressed = pressed();
  pointers_.clear();
  pressedByCall_ = false;
  LetGo(wasPressed);
}

}  // namespace engine
