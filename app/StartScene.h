#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {
class World;
}

namespace varnhold_app {

// The scene a run starts in, from what `--scene` (or a recording's header) says: empty for build
// index 0, a build index, a scene's name (in the build list or a file under content/scenes), or
// a content path ending in .json. Resolved before the first frame, so that a wrong one stops the
// run with the names it could have been.
class StartScene {
 public:
  // The scene, or none with `error` saying what is wrong and which scenes there are.
  [[nodiscard]] static std::optional<StartScene> Resolve(engine::World& world, const std::string& asked,
                                                         std::string& error);

  // Asks the world to load it in its first frame.
  void Load(engine::World& world) const;

 private:
  explicit StartScene(std::variant<int, std::string> scene) : scene_(std::move(scene)) {}

  std::variant<int, std::string> scene_;  // a build index or a content path
};

}  // namespace varnhold_app
