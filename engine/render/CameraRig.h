#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class FollowCamera;
class World;

// Runs the live follow camera after the late step, so it sees where everything ended up this
// frame, and hands its pose to the main camera.
class CameraRig final : public WorldSystem {
 public:
  explicit CameraRig(World& world);

  void AfterOnLateFrame() override;
  void ComponentDestroyed(Component& component) override;

  std::uint64_t Add(FollowCamera& camera);
  void Remove(FollowCamera& camera);

  // The enabled follow camera with the highest priority (the latest enabled on a tie).
  [[nodiscard]] FollowCamera* live() const;

 private:
  World& world_;
  std::vector<Ref<FollowCamera>> cameras_;
  std::uint64_t enableCount_ = 0;
};

}  // namespace engine
