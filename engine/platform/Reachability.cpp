/*
 * Answers from the override if one is set, otherwise from a measurement cached under the clock's
 * frame count.
 */
#include "engine/platform/Reachability.h"

#include "engine/core/World.h"
#include "engine/platform/NetworkInterface.h"

namespace engine {

Reachability::Reachability(World& world) : world_(world) {}

NetworkAccess Reachability::internetReachability() {
  if (override_) {
    return *override_;
  }
  const std::int64_t frame = world_.clock().frameCount();
  // measuredFrame_ starts at -1, so frame 0 is measured too.
  if (frame != measuredFrame_) {
    measured_ = ClassifyReachability(ReadNetworkInterfaces());
    measuredFrame_ = frame;
  }
  return measured_;
}

}  // namespace engine
