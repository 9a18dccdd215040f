#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine::testing {

// A headless world for tests: content from the repository's content/ (or a fixture folder), one
// empty active scene, a fixed frame time, and a capture of everything logged.
class TestWorld {
 public:
  static constexpr float kFrameTime = 0.02f;

  explicit TestWorld(std::filesystem::path contentRoot = DefaultContentRoot(), std::uint64_t seed = 1);

  [[nodiscard]] World& world() { return *world_; }
  [[nodiscard]] Scene& scene() { return world_->activeScene(); }
  [[nodiscard]] LogCapture& log() { return log_; }

  SceneObject& Create(const std::string& name, const Vector3& position = Vector3(0));

  void Step(int frames = 1, float frameTime = kFrameTime);
  // Steps whole frames until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float frameTime = kFrameTime);

  // The repository's content folder (VARNHOLD_CONTENT, else ./content).
  static std::filesystem::path DefaultContentRoot();
  // tests/fixtures/<name>.
  static std::filesystem::path Fixture(const std::string& name);

 private:
  LogCapture log_;
  std::unique_ptr<World> world_;
};

}  // namespace engine::testing
