#pragma once

#include <concepts>
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// Which of the world's per-component steps a component type overrides. The world keeps a list
// per step of only the components that take part in it, so a component without an OnFrame costs
// the frame nothing. Worked out from the type at compile time; a component added without its
// type known is in every list (see Component::SetImplementedSteps).
enum class FrameStep : std::uint8_t {
  PhysicsStep = 1 << 0,
  Frame = 1 << 1,
  LateFrame = 1 << 2,
};

namespace frame_steps {

// A step a type overrides privately cannot be named from here: that, too, counts as overridden.
template <class T>
concept InheritsPhysicsStep = requires {
  { &T::OnPhysicsStep } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsFrame = requires {
  { &T::OnFrame } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateFrame = requires {
  { &T::OnLateFrame } -> std::same_as<void (Component::*)()>;
};

}  // namespace frame_steps

template <class T>
[[nodiscard]] constexpr std::uint8_t StepsImplementedBy() {
  std::uint8_t steps = 0;
  if constexpr (!frame_steps::InheritsPhysicsStep<T>) {
    steps |= static_cast<std::uint8_t>(FrameStep::PhysicsStep);
  }
  if constexpr (!frame_steps::InheritsFrame<T>) {
    steps |= static_cast<std::uint8_t>(FrameStep::Frame);
  }
  if constexpr (!frame_steps::InheritsLateFrame<T>) {
    steps |= static_cast<std::uint8_t>(FrameStep::LateFrame);
  }
  return steps;
}

}  // namespace engine
