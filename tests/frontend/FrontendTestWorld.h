#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/ServiceConfiguration.h"
#include "tests/support/TestWorld.h"

namespace frontend_test {

// A headless world over the game's content/ with the UI and front-end types known, the services
// settings of content/settings/services.json (tests change them through settings()), and the
// device on a local network unless a test says otherwise.
class FrontendTestWorld {
 public:
  explicit FrontendTestWorld(float frameSeconds = engine::testing::TestWorld::kFrameTime);

  [[nodiscard]] engine::World& world() { return test.world(); }
  [[nodiscard]] engine::LogCapture& log() { return test.log(); }
  [[nodiscard]] engine::AdService& ads() { return world().System<engine::AdService>(); }
  [[nodiscard]] engine::ConsentService& consent() { return world().System<engine::ConsentService>(); }
  // The settings in use; changes take effect at once.
  [[nodiscard]] engine::ServiceSettings& settings();

  void Step(int frames = 1) { test.Step(frames, frameTime); }
  // Steps whole frames until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds) { test.StepSeconds(seconds, frameTime); }

  // An object with one component of type T, created in the active scene.
  template <class T>
  T& Add(const std::string& name) {
    return test.Create(name).AddComponent<T>();
  }
  // Loads a content file (a scene) into the active scene.
  void Load(const std::string& contentPath);
  // An object by its hierarchy path, inactive ones too; nullptr when there is none.
  [[nodiscard]] engine::SceneObject* Find(const std::string& path);
  // Presses a button the way a tap does, by raising its click.
  void Click(const std::string& path);

  engine::testing::TestWorld test;
  float frameTime;
};

}  // namespace frontend_test
