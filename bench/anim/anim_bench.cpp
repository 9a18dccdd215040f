// Frame cost of 500 animators on the 20-bone fixture rig, against a baseline that writes the same
// bones by hand in the same world. Prints milliseconds per frame and the ratio to the baseline,
// each the median of several runs, so that a noisy machine shows in the spread, not the figure.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/FrameTiming.h"
#include "engine/anim/AnimationRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr int kRigs = 500;
constexpr int kWarmupFrames = 20;
constexpr int kTimedFrames = 200;
constexpr int kRuns = 5;
constexpr float kFrameTime = 0.02f;

// Puts the left hand on a point in front of the chest and looks at another, every IK pass.
class Aim : public engine::Component {
 public:
  void OnIkPass(int /*layer*/) override {
    auto* animator = sceneObject().GetComponent<engine::Animator>();
    const engine::Vector3 chest = transform().position() + engine::Vector3(0, 1.4f, 0);
    animator->SetGoalPositionWeight(engine::IkGoal::LeftHand, 1);
    animator->SetGoalPosition(engine::IkGoal::LeftHand, chest + engine::Vector3(-0.1f, 0, 0.35f));
    animator->SetLookWeights(1, 0.3f, 1);
    animator->SetLookTarget(transform().position() + engine::Vector3(2, 1.6f, 5));
  }
  static void Reflect(engine::TypeBuilder<Aim>& type) { type.Name("Aim"); }
};

struct Scenario {
  std::unique_ptr<engine::World> world;
  std::vector<engine::Animator*> animators;
  std::function<void(int frame)> perFrame;  // work of the frame besides the world's step
};

Scenario MakeRigs(bool animate, bool aim) {
  Scenario scenario;
  engine::WorldSettings settings;
  settings.contentRoot = std::string(VARNHOLD_FIXTURES) + "/anim";
  scenario.world = std::make_unique<engine::World>(settings);
  engine::World& world = *scenario.world;
  engine::RegisterAnimation(world);
  TypesOf(world).Register<Aim>();
  const auto controller = AssetsOf(world).Load<engine::AnimationController>("controllers/Locomotion.json");
  for (int i = 0; i < kRigs; ++i) {
    engine::SceneObject& rig =
        *engine::SceneLoader(world).LoadInto(world.activeScene(), "Humanoid.json").front();
    rig.transform().SetPosition({static_cast<float>(i % 25) * 2, 0, static_cast<float>(i / 25) * 2});
    auto* animator = rig.GetComponent<engine::Animator>();
    if (animate) {
      animator->controller = {controller, "controllers/Locomotion.json"};
      // Spread the rigs over the blend space so that every clip mix is exercised.
      animator->SetFloat("Hor", std::sin(static_cast<float>(i)) * 0.5f);
      animator->SetFloat("Ver", static_cast<float>(i % 10) / 9.0f);
    }
    if (aim) {
      rig.AddComponent<Aim>();
    }
    scenario.animators.push_back(animator);
  }
  return scenario;
}

// The same bones written by hand: one local rotation per bone and the hips' height, per rig.
Scenario MakeHandWritten() {
  Scenario scenario = MakeRigs(false, false);
  std::vector<std::vector<engine::Transform*>> bones;
  for (engine::Animator* animator : scenario.animators) {
    std::vector<engine::Transform*>& rig = bones.emplace_back();
    for (const auto& [bone, name] : engine::EnumNames<engine::HumanoidBone>::kValues) {
      if (engine::Transform* transform = animator->FindBone(bone)) {
        rig.push_back(transform);
      }
    }
  }
  scenario.perFrame = [bones = std::move(bones)](int frame) {
    const float phase = static_cast<float>(frame) * kFrameTime;
    for (const auto& rig : bones) {
      for (std::size_t i = 0; i < rig.size(); ++i) {
        rig[i]->SetLocalRotation(engine::math::Euler(20 * std::sin(phase + static_cast<float>(i)), 0, 0));
      }
      rig.front()->SetLocalPosition({0, 1 - 0.03f * std::sin(phase), 0});
    }
  };
  return scenario;
}

double MedianMillisecondsPerFrame(const std::function<Scenario()>& make) {
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    Scenario scenario = make();
    int frame = 0;
    const auto step = [&] {
      if (scenario.perFrame) {
        scenario.perFrame(frame);
      }
      scenario.world->Step(kFrameTime);
      ++frame;
    };
    for (int i = 0; i < kWarmupFrames; ++i) {
      step();
    }
    runs.push_back(bench::MillisecondsPerFrame(kTimedFrames, step));
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

int main() {
  engine::Log::SetStandardErrorEnabled(false);
  const double baseline = MedianMillisecondsPerFrame(MakeHandWritten);
  const double animated = MedianMillisecondsPerFrame([] { return MakeRigs(true, false); });
  const double withIK = MedianMillisecondsPerFrame([] { return MakeRigs(true, true); });
  std::printf("%d rigs of 20 bones, per frame (median of %d runs of %d frames)\n", kRigs, kRuns,
              kTimedFrames);
  std::printf("  bones written by hand (baseline)        %7.3f ms  x%.2f\n", baseline, 1.0);
  std::printf("  animators, 2D blend of 5 clips          %7.3f ms  x%.2f\n", animated, animated / baseline);
  std::printf("  animators + IK pass (hand, look-at)     %7.3f ms  x%.2f\n", withIK, withIK / baseline);
  return 0;
}
