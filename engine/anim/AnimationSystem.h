#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

// The animation step of the frame: runs every enabled animator, in the order they were enabled.
class AnimationSystem final : public WorldSystem {
 public:
  explicit AnimationSystem(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);

  void Animate(float dt) override;

  // True the first time `key` is asked for in this world: for errors logged once.
  [[nodiscard]] bool FirstReport(const std::string& key);

 private:
  std::vector<Ref<Animator>> animators_;
  bool animating_ = false;  // while true, removals leave a gap instead of reshuffling
  std::unordered_set<std::string> reported_;
};

}  // namespace engine
