#pragma once

#include <functional>
#include <memory>

#include "engine/core/WorldSystem.h"
#include "player/PlayerWeapons.h"

namespace engine {
class World;
}

namespace Varnhold::ThirdPersonController {

class VHPlayerContext;

// Where a player context gets its weapon side. The weapons library's registration provides the
// maker; a world without it has players that cannot carry weapons (the Shooter ability then adds
// no states, and the root says so once in the log).
class PlayerWeaponsSource : public engine::WorldSystem {
 public:
  using Maker = std::function<std::unique_ptr<PlayerWeapons>(VHPlayerContext&)>;

  explicit PlayerWeaponsSource(engine::World& /*world*/) {}

  void Provide(Maker maker) { maker_ = std::move(maker); }
  // The weapon side for `context`, or null when no library provided one.
  [[nodiscard]] std::unique_ptr<PlayerWeapons> Make(VHPlayerContext& context) const {
    return maker_ ? maker_(context) : nullptr;
  }

 private:
  Maker maker_;
};

}  // namespace Varnhold::ThirdPersonController
