#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/TestWorld.h"

namespace frontend_test {

// A headless world over a five-scene build list (tests/fixtures/frontend: Menu, Select, LevelA,
// LevelB, LevelC at build indices 0 to 4) with the UI, audio and front-end types known.
class MenuTestWorld {
 public:
  MenuTestWorld();

  [[nodiscard]] engine::World& world() { return test.world(); }
  [[nodiscard]] engine::KeyValueStore& store() { return world().System<engine::KeyValueStore>(); }
  [[nodiscard]] engine::LogCapture& log() { return test.log(); }
  engine::SceneObject& Create(const std::string& name) { return test.Create(name); }
  void Step(int frames = 1, float frameTime = engine::testing::TestWorld::kFrameTime) {
    test.Step(frames, frameTime);
  }
  void StepSeconds(float seconds, float frameTime = engine::testing::TestWorld::kFrameTime) {
    test.StepSeconds(seconds, frameTime);
  }
  // The name of the active scene's first root object: which fixture scene is showing.
  [[nodiscard]] std::string Showing();
  // Whether `text` was logged as an information line.
  [[nodiscard]] int Logged(const std::string& text);

  engine::testing::TestWorld test;
};

}  // namespace frontend_test
