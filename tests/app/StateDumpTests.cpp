/*
 * Builds a small world, captures it with StateDump::Capture and checks the resulting JSON section
 * by section. The objects are set up first, then the world is stepped, and the store entries and
 * log lines are handed to the capture as arguments. One capture is kept in two forms, the ordered
 * document for checking field order and a plain json copy for lookups by key. A second capture,
 * after an object is destroyed, shows how a lost reference is written.
 */
#include "app/StateDump.h"

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderRegistration.h"
#include "tests/support/TestWorld.h"

namespace varnhold_app {
namespace {

using nlohmann::json;

// The result points into `dump`, so the dump must be a named value that outlives it.
const json& ObjectAt(const json& dump, const std::string& path) {
  for (const json& object : dump["objects"]) {
    if (object["path"] == path) {
      return object;
    }
  }
  // This failure doesn't stop the test; the caller goes on with a null value.
  ADD_FAILURE() << "no object " << path;
  static const json none;
  return none;
}

TEST(StateDump, CapturesTheClockObjectsFieldsStoreAndLog) {
  engine::testing::TestWorld test;
  engine::World& world = test.world();
  engine::RegisterRender(world);
  engine::SceneObject& crate = test.Create("Crate", {1, 2, 3});
  crate.transform().SetEulerDegrees({0, 90, 0});
  crate.SetLayer(5);
  crate.SetTag("Player");
  engine::SceneObject& rig = test.Create("Rig");
  rig.AddComponent<engine::FollowCamera>().target = &crate.transform();
  engine::SceneObject& lens = test.Create("Lens");
  lens.transform().SetParent(&rig.transform());
  // Only the parent is switched off, so Lens keeps its own flag while being inactive in the tree.
  rig.SetActive(false);
  engine::KeyValueStore& store = world.System<engine::KeyValueStore>();
  store.SetInt("HighScore", 7);
  store.SetFloat("save", 0.5f);
  store.SetString("name", "Ada");
  test.Step(3);
  engine::Log::Warning("Crate is heavy", &crate);
  // Set after the steps, so the three frames ran before time was slowed.
  world.clock().SetTimeScale(0.5f);

  std::vector<FrameLogLine> lines;
  for (const engine::LogLine& line : test.log().Lines()) {
    // The frame in the dumped log entry is this 3, not one read from the clock.
    lines.push_back({3, line});
  }
  const StateDump::Document ordered = StateDump::Capture(world, store.entries(), lines);
  // Plain json sorts its keys, which loses the declared order but makes comparisons independent of
  // it.
  const json dump = ordered;
  EXPECT_EQ(dump["clock"], json({{"frame", 3}, {"gameTime", world.clock().time()}, {"timeScale", 0.5}}));
  EXPECT_EQ(dump["activeScene"], world.activeScene().name());

  const json& crateEntry = ObjectAt(dump, "Crate");
  EXPECT_EQ(crateEntry["name"], "Crate");
  EXPECT_EQ(crateEntry["tag"], "Player");
  EXPECT_EQ(crateEntry["layer"], "UI");
  EXPECT_EQ(crateEntry["position"], json({1.0f, 2.0f, 3.0f}));
  EXPECT_NEAR(crateEntry["rotation"][1].get<double>(), 90, 1e-3);
  const json& rigEntry = ObjectAt(dump, "Rig");
  EXPECT_EQ(rigEntry["activeFlag"], false);
  // The transform isn't counted among the components.
  ASSERT_EQ(rigEntry["components"].size(), 1u);
  EXPECT_EQ(rigEntry["components"][0]["type"], "FollowCamera");
  EXPECT_EQ(rigEntry["components"][0]["fields"]["target"], "Crate") << "a reference is its target's path";
  std::vector<std::string> fieldOrder;
  // Read from `ordered`, since in `dump` cameraPosition would come first.
  for (const auto& object : ordered["objects"]) {
    if (object["path"] == "Rig") {
      for (const auto& [name, value] : object["components"][0]["fields"].items()) {
        fieldOrder.push_back(name);
      }
    }
  }
  EXPECT_EQ(fieldOrder, (std::vector<std::string>{"target", "priority", "shoulderOffset", "distance",
                                                  "collisionRadius", "collisionMask", "recoveryTime",
                                                  "fieldOfView", "currentDistance", "cameraPosition"}))
      << "fields in the order the type declares them, working fields included";
  const json& lensEntry = ObjectAt(dump, "Rig/Lens");
  EXPECT_EQ(lensEntry["activeFlag"], true);
  EXPECT_EQ(lensEntry["activeInTree"], false);

  // Sorted by byte value, so the capital H comes before the lowercase names.
  EXPECT_EQ(dump["store"].dump(), R"({"HighScore":7,"name":"Ada","save":0.5})");
  ASSERT_EQ(dump["log"].size(), 1u);
  EXPECT_EQ(dump["log"][0],
            json({{"frame", 3}, {"level", "warning"}, {"text", "Crate is heavy"}, {"context", "Crate"}}));

  // A reference whose target is gone is written as null.
  world.DestroyNow(crate);
  const json after = StateDump::Capture(world, store.entries(), {});
  EXPECT_TRUE(ObjectAt(after, "Rig")["components"][0]["fields"]["target"].is_null());
}

}  // namespace
}  // namespace varnhold_app
