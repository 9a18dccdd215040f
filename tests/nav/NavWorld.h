#pragma once

#include <filesystem>
#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

// A headless world with navigation and physics types registered and a navigation cache folder of its own,
// removed afterwards, so that tests running side by side never share cached meshes.
class NavWorld : public TestWorld {
 public:
  explicit NavWorld(std::filesystem::path contentRoot = DefaultContentRoot());
  ~NavWorld();

  [[nodiscard]] NavigationSystem& navigation() { return world().System<NavigationSystem>(); }
  [[nodiscard]] const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }

  // An agent on a new object at `position`.
  NavAgent& CreateAgent(const std::string& name, const Vector3& position);

  // Steps until `done` holds or `seconds` have passed; true when it held.
  template <class Condition>
  bool StepUntil(const Condition& done, float seconds) {
    const int frames = static_cast<int>(seconds / kFrameTime);
    for (int i = 0; i < frames; ++i) {
      if (done()) {
        return true;
      }
      Step();
    }
    return done();
  }

 private:
  std::filesystem::path cacheDirectory_;
};

}  // namespace engine::testing
