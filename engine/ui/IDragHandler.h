#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told of every movement of a pointer pressed on this object once it has moved beyond the drag
// threshold (or at once, for handlers that want no threshold), also while it is outside the object.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
  // Whether small movements after a press are ignored, so that a tap stays a tap.
  [[nodiscard]] virtual bool WantsDragThreshold() const { return true; }
};

}  // namespace engine
