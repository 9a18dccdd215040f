#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/ContentError.h"
#include "tests/anim/AnimTestTypes.h"
#include "tests/support/TestWorld.h"

namespace anim_test {

// A test world over tests/fixtures/anim with the animation and test types known.
class AnimTest : public ::testing::Test {
 protected:
  AnimTest();

  engine::World& world() { return test_.world(); }
  engine::LogCapture& log() { return test_.log(); }
  void Step(int frames = 1) { test_.Step(frames); }

  // A controller from JSON text, as if read from "inline.json".
  engine::AssetRef<engine::AnimationController> Controller(std::string_view json);
  // The error reading the controller fails with; fails the test when it reads.
  engine::ContentError ControllerError(std::string_view json);

  // An object with an Animator playing `json` and a Recorder; no bones.
  engine::Animator& Bare(std::string_view json);
  // The 20-bone rig of Humanoid.json with a Recorder, playing `json` (none when empty).
  engine::Animator& Humanoid(std::string_view json = {});

  static Recorder& RecorderOf(const engine::Animator& animator);

  engine::testing::TestWorld test_{engine::testing::TestWorld::Fixture("anim")};
};

}  // namespace anim_test
