#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a pointer that was pressed on this object is released, wherever the release happens.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
