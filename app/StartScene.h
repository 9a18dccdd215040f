#pragma once

#include <string>
#include <utility>

#include "engine/core/Result.h"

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
  // The scene, or a failure saying what is wrong and which scenes there are.
  static engine::Result<StartScene> Resolve(engine::World& world, const std::string& asked);

  // Asks the world to load it in its first frame.
  void Load(engine::World& world) const;

 private:
  explicit StartScene(int buildIndex) : buildIndex_(buildIndex) {}
  explicit StartScene(std::string path) : path_(std::move(path)) {}

  // A build index, or (when -1) a content path. Two plain members rather than a variant: GCC 12
  // reports a false "may be used uninitialized" on moving a variant of int and string when
  // sanitizing.
  int buildIndex_ = -1;
  std::string path_;
};

}  // namespace varnhold_app
