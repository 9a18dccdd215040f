#pragma once

#include <map>

#include "engine/ui/PointerChange.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class UiLayout;
class World;

// The pointer stage: turns pointer changes into handler calls on the elements of a layout.
// A press goes to the topmost raycast target under the pointer, or the nearest ancestor with a
// press (or click) handler; that object then gets the release, and the nearest drag handler the
// drags, of the same pointer wherever it moves. A click follows when the release happens over the
// object that took the press. Each pointer id is followed on its own.
class PointerRouter {
 public:
  static constexpr float kDefaultDragThreshold = 10;  // pixels

  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }  // >= 0
  [[nodiscard]] float dragThreshold() const { return dragThreshold_; }

  void Dispatch(World& world, const UiLayout& layout, const PointerChange& event);

  // The record of a pointer that is down, or nullptr.
  [[nodiscard]] const PointerEvent* PressedPointer(int pointerId) const;

 private:
  struct Pointer {
    PointerEvent data;
    bool pressed = false;
  };

  void Press(World& world, Pointer& pointer);
  void Move(World& world, Pointer& pointer);
  void Release(World& world, Pointer& pointer, bool overSameObject);

  std::map<int, Pointer> pointers_;
  float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine
