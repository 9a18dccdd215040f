#pragma once

#include <filesystem>
#include <string>

#include "engine/content/FieldContext.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/TestWorld.h"

namespace player_test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A headless world over the game's content/ with every engine, player and front-end type known and the
// key-value store in a temporary folder of its own.
class PlayerTestWorld {
 public:
  PlayerTestWorld();

  [[nodiscard]] engine::World& world() { return test.world(); }
  [[nodiscard]] engine::LogCapture& log() { return test.log(); }
  [[nodiscard]] engine::KeyValueStore& store() { return world().System<engine::KeyValueStore>(); }
  void Step(int frames = 1) { test.Step(frames); }

  // Loads a scene description (the content scene format) into the active scene.
  void Load(const engine::Json& document);
  // An object by its path from the root ("Level/Player"), inactive ones too; throws when there is none.
  engine::SceneObject& Find(const std::string& path);

  TemporaryFolder data;
  engine::testing::TestWorld test;
};

}  // namespace player_test
