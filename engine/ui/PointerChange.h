#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

// One change of a pointer, as the input side reports it to the UI (UiSystem::InjectPointer).
struct PointerChange {
  static constexpr int kMousePointerId = -1;  // the left mouse button; touches use their finger id, >= 0

  int pointerId = kMousePointerId;
  Vector2 position{0};  // screen pixels, origin at the bottom-left, y up
  PointerPhase phase = PointerPhase::Move;
};

}  // namespace engine
