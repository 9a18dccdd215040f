#pragma once

#include <vector>

#include "engine/input/RawInput.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns the contacts of each frame into the touch list: fingers in the order they went down,
// each with a small finger id, its movement and its phase. A finger that goes down and comes off
// between two frames is still seen: Down in one frame, Up in the next.
class TouchTracker {
 public:
  // The touch list of the new frame.
  const std::vector<Touch>& Track(const std::vector<Contact>& contacts);
  [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
  void Clear();

 private:
  struct Tracked {
    ContactKey key;
    Touch touch;
  };

  [[nodiscard]] int LowestFreeFingerId() const;

  std::vector<Tracked> tracked_;
  std::vector<Touch> touches_;
};

}  // namespace engine
