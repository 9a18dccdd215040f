#pragma once

// Small scenes for the gameplay and enemy tests: a headless world and one-line helpers for the
// pieces the level-wide services work on (a floor, a player body with its health, overlays).

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "gameplay/PlayerHealth.h"
#include "tests/support/TestWorld.h"

namespace gameplay_test {

// The frame times every per-frame rule is checked at.
inline constexpr float kFrameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f};

class GameplayYard {
 public:
  explicit GameplayYard(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}

  [[nodiscard]] engine::World& world() { return test.world(); }
  [[nodiscard]] engine::LogCapture& log() { return test.log(); }
  [[nodiscard]] float frameTime() const { return frameTime_; }

  void Step(int frames = 1) { test.Step(frames, frameTime_); }
  void StepSeconds(float seconds) { test.StepSeconds(seconds, frameTime_); }
  // Steps until `done` holds or `seconds` have passed; the seconds it took.
  template <class Done>
  float StepUntil(Done done, float seconds) {
    float elapsed = 0;
    while (!done() && elapsed < seconds) {
      Step();
      elapsed += frameTime_;
    }
    return elapsed;
  }

  // A static box whose top face is at height 0.
  engine::SceneObject& Floor();
  // A static trigger box, `size` across, around `center`.
  engine::SceneObject& TriggerBox(const std::string& name, const engine::Vector3& center,
                                  const engine::Vector3& size = engine::Vector3(1));
  // The player's body as the game's template has it: a capsule 1.8 m tall and 0.3 m wide on a
  // kinematic body (code places it), tagged "Player", with its PlayerHealth.
  PlayerHealth& Player(const engine::Vector3& feet = engine::Vector3(0));
  // A bar: an image on the canvas whose fill shows a value.
  engine::Image& Bar(const std::string& name);
  // A full-screen image with a canvas group, driven by a flash of type T.
  template <class T>
  T& Overlay(const std::string& name) {
    engine::SceneObject& image = OverlayImage(name);
    T& flash = image.AddComponent<T>();
    flash.damageImage = image.GetComponent<engine::Image>();
    return flash;
  }

  engine::testing::TestWorld test;

 private:
  engine::SceneObject& OverlayImage(const std::string& name);
  engine::SceneObject& CanvasChild(const std::string& name);

  float frameTime_;
  engine::SceneObject* canvas_ = nullptr;
};

}  // namespace gameplay_test
