/*
 * Builds the controllers and rigs that the animation tests run on. Construction registers the
 * animation types and the test types with the world, which has to happen before controller JSON
 * can name them. Controller parses such text, Bare and Humanoid hang the result on an object that
 * also carries a Recorder, and RecorderOf leads from an animator back to it.
 */
#include "tests/anim/AnimTest.h"

#include "engine/anim/AnimationRegistration.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/World.h"

namespace anim_test {

AnimTest::AnimTest() {
  engine::RegisterAnimation(world());
  RegisterAnimTestTypes(TypesOf(world()));
}

engine::AssetRef<engine::AnimationController> AnimTest::Controller(std::string_view json) {
  return {engine::AnimationController::Read(world(), engine::Json::parse(json), "inline.json"),
          "inline.json"};
}

engine::ContentError AnimTest::ControllerError(std::string_view json) {
  try {
    Controller(json);
  } catch (const engine::ContentError& error) {
    return error;
  }
  // Reached when reading succeeded. ADD_FAILURE marks the test failed and still lets a function
  // with a return value go on.
  ADD_FAILURE() << "expected a ContentError for " << json;
  return {"", "", ""};
}

engine::Animator& AnimTest::Bare(std::string_view json) {
  engine::SceneObject& object = test_.Create("Bare");
  object.AddComponent<Recorder>();
  auto& animator = object.AddComponent<engine::Animator>();
  animator.controller = Controller(json);
  return animator;
}

engine::Animator& AnimTest::Humanoid(std::string_view json) {
  engine::SceneObject& root = *engine::SceneLoader(world()).LoadInto(test_.scene(), "Humanoid.json").front();
  root.AddComponent<Recorder>();
  auto& animator = *root.GetComponent<engine::Animator>();
  // Empty text leaves the animator's controller as the scene file set it.
  if (!json.empty()) {
    animator.controller = Controller(json);
  }
  return animator;
}

Recorder& AnimTest::RecorderOf(const engine::Animator& animator) {
  return *animator.sceneObject().GetComponent<Recorder>();
}

}  // namespace anim_test
