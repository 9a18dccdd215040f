/*
 * Builds a headless world from a content folder and a seed, and moves it forward by frames or by
 * seconds. Paths are relative to the working directory unless VARNHOLD_CONTENT gives another
 * content folder.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>

#include "engine/core/Scene.h"

namespace engine::testing {

TestWorld::TestWorld(std::filesystem::path contentRoot, std::uint64_t seed) {
  WorldSettings settings;
  settings.contentRoot = std::move(contentRoot);
  settings.seed = seed;
  settings.headless = true;
  world_ = std::make_unique<World>(settings);
}

SceneObject& TestWorld::Create(const std::string& name, const Vector3& position) {
  SceneObject& object = scene().CreateObject(name);
  object.transform().SetPosition(position);
  return object;
}

void TestWorld::Step(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) {
    world_->Step(frameTime);
  }
}

void TestWorld::StepSeconds(float seconds, float frameTime) {
  // The margin absorbs rounding: 50 frames of 0.02 s may add up to slightly under 1 s, and would
  // otherwise cost a 51st frame. The frame time must be above zero, or the loop does not end.
  const double end = world_->clock().unscaledTime() + seconds - 1e-6;
  while (world_->clock().unscaledTime() < end) {
    world_->Step(frameTime);
  }
}

std::filesystem::path TestWorld::DefaultContentRoot() {
  if (const char* configured = std::getenv("VARNHOLD_CONTENT")) {
    return configured;
  }
  return "content";
}

std::filesystem::path TestWorld::Fixture(const std::string& name) {
  return std::filesystem::path("tests/fixtures") / name;
}

}  // namespace engine::testing
