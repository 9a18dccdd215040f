#pragma once

namespace engine {

// A button's state in the current frame and its edges: `down` in exactly the frame it went down,
// `up` in exactly the frame it came up. A tap shorter than a frame is down and up in one frame.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;

  // One frame on: whether it is held now, and whether a press was seen since the last frame.
  void Advance(bool heldNow, bool pressedSinceLastFrame) {
    const bool wasHeld = held;
    down = !wasHeld && (heldNow || pressedSinceLastFrame);
    up = wasHeld ? !heldNow : (pressedSinceLastFrame && !heldNow);
    held = heldNow;
  }
};

}  // namespace engine
