#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// The steps of a pointer's life that a target can take; a target names the ones it takes, and
// the router looks for the object that takes a step on the object under the pointer or its
// nearest ancestor.
enum PointerStep : unsigned {
  kPointerPress = 1u << 0,    // a pointer went down on the object
  kPointerRelease = 1u << 1,  // the pointer that pressed it went up, wherever it is
  kPointerClick = 1u << 2,    // it went up over the object that took the press
  kPointerDrag = 1u << 3,     // it moved while pressed, beyond the drag threshold
};

// A component that takes pointer presses, releases, clicks or drags on its object (or on children
// that do not take them themselves). The object taking the press also receives that pointer's
// release; drags keep coming while the pointer is outside the object.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;

  // A mask of PointerStep: the steps below that this target takes.
  [[nodiscard]] virtual unsigned TakenPointerSteps() const = 0;

  virtual void OnPointerPressed(PointerEvent& /*event*/) {}
  virtual void OnPointerReleased(PointerEvent& /*event*/) {}
  virtual void OnPointerClicked(PointerEvent& /*event*/) {}
  virtual void OnPointerDragged(PointerEvent& /*event*/) {}
  // Whether small movements after a press are ignored, so that a tap stays a tap.
  [[nodiscard]] virtual bool WantsDragThreshold() const { return true; }
};

}  // namespace engine
