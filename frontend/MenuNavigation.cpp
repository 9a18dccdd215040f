/*
 * Turns gamepad presses into actions on one highlighted widget. Each frame first drops a highlight
 * that can no longer be used, then lets the directional buttons move a slider or the highlight,
 * and last passes A on to the UI as pointer events. Select is the one place that changes
 * `selected_`, so the widget's colour and the remembered `selectedColor_` stay in step.
 */
#include "frontend/MenuNavigation.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/GamepadControl.h"
#include "engine/input/InputManager.h"
#include "engine/ui/SelectableNavigation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace {

// Presses of the pad go through the UI as a pointer of their own, apart from the mouse and fingers.
constexpr int kPadPointerId = 100;
// On a slider from 0 to 5, one press to the right adds 1 * 0.1 * 5 = 0.5.
constexpr float kSliderStep = 0.1f;  // of the slider's range per press

const std::array<std::pair<engine::GamepadButton, engine::Vector2>, 4> kDirections{{
    {engine::GamepadButton::DpadUp, {0, 1}},
    {engine::GamepadButton::DpadDown, {0, -1}},
    {engine::GamepadButton::DpadLeft, {-1, 0}},
    {engine::GamepadButton::DpadRight, {1, 0}},
}};

}  // namespace

void MenuNavigation::Reflect(engine::TypeBuilder<MenuNavigation>& type) {
  type.Name("MenuNavigation")
      .Field("menu", &MenuNavigation::menu)
      .Field("endPanels", &MenuNavigation::endPanels)
      .Field("highlightColor", &MenuNavigation::highlightColor);
}

// With no `menu` set the component counts as belonging to a plain menu scene and acts all the
// time; `endPanels` matters only when there is a `menu`.
bool MenuNavigation::MenuShows() const {
  if (!menu) {
    return true;
  }
  return menu->paused || (endPanels && endPanels->IsShowing());
}

void MenuNavigation::OnFrame() {
  const engine::UiSystem& ui = world().System<engine::UiSystem>();
  // A widget without a screen rectangle cannot be pressed, so it loses the highlight even while
  // the menu itself still shows.
  if (!MenuShows() || (selected_ && !engine::SelectableNavigation::ScreenRect(ui.layout(), *selected_))) {
    Select(nullptr);  // hidden or covered: the next press starts afresh
  }
  if (!MenuShows()) {
    return;
  }
  const engine::InputManager& input = world().System<engine::InputManager>();
  for (const auto& [button, direction] : kDirections) {
    // Slide gets the first chance at a direction. Only when it declines does the highlight move,
    // so left and right never leave a highlighted slider, while up and down do.
    if (input.GetGamepadButtonDown(button) && !Slide(direction)) {
      Move(direction);
    }
  }
  if (input.GetGamepadButtonDown(engine::GamepadButton::A)) {
    Press(true);
  }
  if (input.GetGamepadButtonUp(engine::GamepadButton::A)) {
    Press(false);
  }
}

// Gives the widget its own colour back, since no later frame of this component would do so while
// it is disabled.
void MenuNavigation::OnDisabled() {
  Select(nullptr);
}

void MenuNavigation::Move(const engine::Vector2& direction) {
  const engine::UiLayout& layout = world().System<engine::UiSystem>().layout();
  engine::Selectable* next = engine::SelectableNavigation::Next(layout, selected_.Get(), direction);
  // When nothing lies in that direction the highlight stays where it is instead of vanishing.
  if (next != nullptr) {
    Select(next);
  }
}

void MenuNavigation::Select(engine::Selectable* selectable) {
  // The old widget's colour must be restored before the new one's is read. If the same widget is
  // selected again, reading first would record the highlight as its own colour and it would stay
  // tinted for good.
  if (selected_ && selected_->tinted()) {
    selected_->tinted()->SetColor(selectedColor_);
  }
  selected_ = engine::Ref<engine::Selectable>(selectable);
  if (selected_ && selected_->tinted()) {
    selectedColor_ = selected_->tinted()->color();
    selected_->tinted()->SetColor(highlightColor);
  }
}

bool MenuNavigation::Slide(const engine::Vector2& direction) const {
  auto* slider = dynamic_cast<engine::Slider*>(selected_.Get());
  if (slider == nullptr || direction.x == 0) {
    return false;
  }
  slider->SetValue(slider->value() + direction.x * kSliderStep * (slider->maxValue() - slider->minValue()));
  return true;
}

// Sends one half of a tap to the centre of the highlighted widget. The rectangle is looked up
// afresh for down and for up, so each lands where the widget is at that moment.
void MenuNavigation::Press(bool down) const {
  if (!selected_) {
    return;
  }
  engine::UiSystem& ui = world().System<engine::UiSystem>();
  const std::optional<engine::Rect> rect = engine::SelectableNavigation::ScreenRect(ui.layout(), *selected_);
  if (rect) {
    ui.InjectPointer(
        {kPadPointerId, rect->center(), down ? engine::PointerPhase::Down : engine::PointerPhase::Up});
  }
}
