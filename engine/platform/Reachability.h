#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/WorldSystem.h"
#include "engine/platform/NetworkAccess.h"

namespace engine {

class World;

// The device's network reachability for game code:
// `world().System<Reachability>().internetReachability()`. Read from the network interfaces at
// most once per frame, so a network that comes back shows on the next frame however many
// components ask. Tests (and a developer simulating airplane mode) set an override, which
// holds until cleared.
class Reachability : public WorldSystem {
 public:
  explicit Reachability(World& world);

  [[nodiscard]] NetworkAccess internetReachability();

  void SetOverride(NetworkAccess reachability) { override_ = reachability; }
  void ClearOverride() { override_.reset(); }
  [[nodiscard]] std::optional<NetworkAccess> currentOverride() const { return override_; }

 private:
  World& world_;
  std::optional<NetworkAccess> override_;
  NetworkAccess measured_ = NetworkAccess::None;
  std::int64_t measuredFrame_ = -1;
};

}  // namespace engine
