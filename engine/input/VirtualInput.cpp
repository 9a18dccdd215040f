/*
 * Keeps named buttons as a count of holders plus the frame numbers of the last press and release,
 * and axes as plain values. The down and up answers compare those numbers with the world's current
 * frame, so edges expire by themselves when the frame advances and nothing needs clearing.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/World.h"
#include "engine/input/InputManager.h"

namespace engine {

std::int64_t VirtualInput::Frame() const {
  return world_.clock().frameCount();
}

void VirtualInput::Press(std::string_view name) {
  // An existing entry is left as it is, with its count and frames.
  auto [entry, added] = buttons_.try_emplace(std::string(name));
  Button& button = entry->second;
  // Only the first holder makes a down edge: two presses and one release leave the count at 1,
  // with no up edge.
  if (button.holders++ == 0) {
    button.downFrame = Frame();
  }
}

void VirtualInput::Release(std::string_view name) {
  const auto found = buttons_.find(name);
  // A release without a holder, such as one that follows ReleaseAll, is ignored, which keeps the
  // count from going negative.
  if (found == buttons_.end() || found->second.holders == 0) {
    return;
  }
  Button& button = found->second;
  if (--button.holders == 0) {
    button.upFrame = Frame();
  }
}

void VirtualInput::ReleaseAll(std::string_view name) {
  const auto found = buttons_.find(name);
  if (found != buttons_.end() && found->second.holders > 0) {
    found->second.holders = 0;
    found->second.upFrame = Frame();
  }
}

const VirtualInput::Button* VirtualInput::Find(std::string_view name) const {
  const auto found = buttons_.find(name);
  return found == buttons_.end() ? nullptr : &found->second;
}

bool VirtualInput::GetButton(std::string_view name) const {
  const Button* button = Find(name);
  return button && button->holders > 0;
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
  const Button* button = Find(name);
  return button && button->downFrame == Frame();
}

// A press and release within one frame answer true to both down and up, while GetButton is already
// false.
bool VirtualInput::GetButtonUp(std::string_view name) const {
  const Button* button = Find(name);
  return button && button->upFrame == Frame();
}

void VirtualInput::SetAxis(std::string_view name, float value) {
  axes_[std::string(name)] = value;
}

bool VirtualInput::HasAxis(std::string_view name) const {
  return axes_.contains(name);
}

float VirtualInput::GetAxis(std::string_view name) const {
  const auto found = axes_.find(name);
  if (found != axes_.end()) {
    return found->second;
  }
  // Reached only for names never set: an axis set to 0 still hides the input manager's axis of
  // that name.
  return world_.System<InputManager>().GetAxis(name);
}

}  // namespace engine
