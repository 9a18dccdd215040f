#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that wants the presses of pointers on its object (or on children that do not take
// them themselves). The object taking the press also receives that pointer's release.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
