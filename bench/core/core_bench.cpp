// Frame cost of many stepped components, and the cost of copying and destroying templates.
#include <benchmark/benchmark.h>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  float speed = 90;
  engine::Ref<engine::Transform> pivot;

  void OnFrame() override { angle += speed * time().deltaTime(); }

  static void Reflect(engine::TypeBuilder<Spinner>& type) {
    type.Name("Spinner")
        .Field("angle", &Spinner::angle)
        .Field("speed", &Spinner::speed)
        .Field("pivot", &Spinner::pivot);
  }
};

// A frame in which nothing but the clock runs: the baseline for the frame costs below.
void EmptyFrame(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    world.Step(0.02f);
  }
}
BENCHMARK(EmptyFrame);

void FrameWithSteppedComponents(benchmark::State& state) {
  engine::World world;
  const auto count = state.range(0);
  for (std::int64_t i = 0; i < count; ++i) {
    world.activeScene().CreateObject("spinner").AddComponent<Spinner>();
  }
  world.Step(0.02f);
  for (auto _ : state) {
    world.Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithSteppedComponents)->Arg(10000);

// Components that implement no step at all: what they cost a frame is the world's bookkeeping.
class Marker : public engine::Component {};

void FrameWithIdleComponents(benchmark::State& state) {
  engine::World world;
  const auto count = state.range(0);
  for (std::int64_t i = 0; i < count; ++i) {
    world.activeScene().CreateObject("marker").AddComponent<Marker>();
  }
  world.Step(0.02f);
  for (auto _ : state) {
    world.Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithIdleComponents)->Arg(10000);

// A template of 20 objects: a root with 19 descendants in a shallow tree, each with a component
// whose reference points inside the template.
engine::SceneObject& BuildTemplate(engine::World& world) {
  engine::SceneObject& root = world.activeScene().CreateObject("template");
  engine::Transform* parent = &root.transform();
  for (int i = 1; i < 20; ++i) {
    engine::SceneObject& child = world.activeScene().CreateObject("part");
    child.transform().SetParent(i % 4 == 0 ? &root.transform() : parent, false);
    child.AddComponent<Spinner>().pivot = root.transform();
    parent = &child.transform();
  }
  root.AddComponent<Spinner>();
  return root;
}

void CopyAndDestroyTemplates(benchmark::State& state) {
  engine::World world;
  TypesOf(world).Register<Spinner>();
  engine::SceneObject& original = BuildTemplate(world);
  original.SetActive(false);
  const auto count = state.range(0);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < count; ++i) {
      world.Destroy(Instantiate(world, original, engine::Vector3(static_cast<float>(i), 0, 0),
                                engine::math::Identity()));
    }
    world.Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CopyAndDestroyTemplates)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
