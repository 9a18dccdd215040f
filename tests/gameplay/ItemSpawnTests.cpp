/*
 * Checks how a spawner keeps its stock of items filled and how an item removes itself when the
 * player stays far away. Items supplies a world with a floor, a template crate kept on a dormant
 * scene, and a spawner wired to it; Despawning adds a player at a chosen distance. The tests step
 * simulated time to either side of the five-second intervals and read the spawner's list, its log
 * lines and the SpawnCounts totals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "gameplay/GameplayRegistration.h"
#include "gameplay/ItemSpawn.h"
#include "gameplay/ItemsDestroy.h"
#include "gameplay/SpawnCounts.h"
#include "tests/gameplay/GameplayYard.h"

namespace gameplay_test {
namespace {

std::vector<std::string> LinesStartingWith(const engine::LogCapture& log, const std::string& start) {
  std::vector<std::string> found;
  for (const engine::LogLine& line : log.Lines()) {
    if (line.text.starts_with(start)) {
      found.push_back(line.text);
    }
  }
  return found;
}

class Items : public ::testing::TestWithParam<float> {
 protected:
  Items() : yard(GetParam()) {
    RegisterGameplay(yard.world());
    yard.Floor();
  }

  // A pick-up template; with a despawn distance it also carries ItemsDestroy.
  engine::AssetRef<engine::SceneObject> Template(float despawnDistance = -1) {
    // The crate lives in the dormant shelf scene, apart from the objects the tests look at.
    engine::SceneObject& crate = shelf.CreateObject("Crate");
    if (despawnDistance >= 0) {
      crate.AddComponent<ItemsDestroy>().despawnDistance = despawnDistance;
    }
    // The shelf scene owns the crate, so the shared pointer gets a deleter that does nothing; a
    // real one would free the crate a second time.
    return {std::shared_ptr<engine::SceneObject>(&crate, [](engine::SceneObject*) {}),
            "templates/Crate.json"};
  }

  ItemSpawn& Spawner(engine::AssetRef<engine::SceneObject> item, float interval = 5,
                     const engine::Vector3& at = engine::Vector3(0, 0.5f, 0)) {
    engine::SceneObject& point = yard.test.Create("Item Point", at);
    engine::SceneObject& object = yard.test.Create("Item Spawner");
    // The object stays inactive until its fields are set, so the spawner does not come alive with
    // an empty template list or no spawn point.
    object.SetActive(false);
    ItemSpawn& spawner = object.AddComponent<ItemSpawn>();
    spawner.itemPrefabs = {std::move(item)};
    spawner.spawnInterval = interval;
    spawner.spawnPoints = point;
    object.SetActive(true);
    return spawner;
  }

  // Steps until the spawner's next "Item Spawned" line, at most `seconds`.
  void StepToNextSpawn(float seconds) {
    const std::size_t before = LinesStartingWith(yard.log(), "Item Spawned").size();
    yard.StepUntil([&] { return LinesStartingWith(yard.log(), "Item Spawned").size() > before; }, seconds);
  }

  GameplayYard yard;
  // Declared after the yard because it is built in the yard's world; members are destroyed in
  // reverse order, so the shelf goes before that world does.
  engine::Scene shelf{yard.world(), "shelf", -1, /*dormant*/ true};
};

TEST_P(Items, TheFirstRefillPlacesTenItemsOverTenFramesCountingInTheLog) {
  ItemSpawn& spawner = Spawner(Template());
  yard.StepSeconds(4.9f);
  EXPECT_TRUE(spawner.activeItems().empty()) << "the first refill waits a full interval";
  StepToNextSpawn(0.2f);
  // The first entry is the frame of the first spawn itself; eleven more frames follow, nine that
  // add one item each and two that show the spawner stopping at ten.
  std::vector<std::size_t> perFrame{spawner.activeItems().size()};
  for (int frame = 0; frame < 11; ++frame) {
    yard.Step();
    perFrame.push_back(spawner.activeItems().size());
  }
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
  std::vector<std::string> expected;
  for (int count = 1; count <= 10; ++count) {
    expected.push_back("Item Spawned. Active Items Count: " + std::to_string(count));
  }
  EXPECT_EQ(LinesStartingWith(yard.log(), "Item Spawned"), expected);
  for (const auto& item : spawner.activeItems()) {
    EXPECT_EQ(item->transform().position(), engine::Vector3(0, 0.5f, 0));
  }
  EXPECT_EQ(yard.world().System<SpawnCounts>().itemsSpawned(), 10);
}

TEST_P(Items, ItemsTakenBetweenRefillsKeepTheirPlaceUntilTheNextRefillReplacesThem) {
  ItemSpawn& spawner = Spawner(Template());
  // The refill starts at about 5 s and needs ten frames, a third of a second at the slower rate,
  // so the list is full by now.
  yard.StepSeconds(6);
  ASSERT_EQ(spawner.activeItems().size(), 10u);
  for (int i = 0; i < 3; ++i) {
    // Takes entries 0, 2 and 4, so the gaps lie between living items and not in one block.
    yard.world().Destroy(*spawner.activeItems()[static_cast<std::size_t>(2 * i)]);
  }
  yard.Step();
  EXPECT_EQ(spawner.activeItems().size(), 10u) << "stale entries wait for the refill's purge";
  // Drops the first refill's ten lines, so the counts below belong to the second refill alone.
  yard.log().Clear();
  const auto spawned = [&] { return LinesStartingWith(yard.log(), "Item Spawned").size(); };
  StepToNextSpawn(5);
  std::vector<std::size_t> perFrame{spawned()};
  for (int frame = 0; frame < 3; ++frame) {
    yard.Step();
    perFrame.push_back(spawned());
  }
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 2, 3, 3})) << "one a frame";
  // The purge leaves seven living items before the first replacement is added, so the lines count
  // 8, 9 and 10.
  EXPECT_EQ(
      LinesStartingWith(yard.log(), "Item Spawned"),
      (std::vector<std::string>{"Item Spawned. Active Items Count: 8", "Item Spawned. Active Items Count: 9",
                                "Item Spawned. Active Items Count: 10"}));
  EXPECT_EQ(spawner.activeItems().size(), 10u);
  for (const auto& item : spawner.activeItems()) {
    EXPECT_TRUE(item);
  }
}

TEST_P(Items, TheDestroyedHandlerForgetsOnlyListedItemsAndSaysHowManyAreLeft) {
  ItemSpawn& spawner = Spawner(Template());
  yard.StepSeconds(6);
  engine::SceneObject& listed = *spawner.activeItems()[4];
  engine::SceneObject& stranger = yard.test.Create("Stranger");
  // An object that is not on the list and a null pointer are both ignored, without a log line.
  spawner.OnItemDestroyedHandler(&stranger);
  spawner.OnItemDestroyedHandler(nullptr);
  EXPECT_FALSE(yard.log().Contains("Item Destroyed"));
  // Only the handler is called and the item itself is not destroyed, so the drop to 9 comes from
  // the handler and not from a purge.
  spawner.OnItemDestroyedHandler(&listed);
  EXPECT_TRUE(yard.log().Contains("Item Destroyed. Active Items Count: 9"));
  EXPECT_EQ(spawner.activeItems().size(), 9u);
}

// An item alone at the spawn point, the player `distance` metres away.
class Despawning : public Items {
 protected:
  ItemsDestroy& ItemAt(float distance) {
    // The player is created once and moved on later calls, so a test can place a second item
    // without a second player.
    if (player == nullptr) {
      player = &yard.Player();
    }
    player->transform().SetPosition(engine::Vector3(distance, 0, 0));
    engine::SceneObject& item = yard.test.Create("Item");
    item.SetActive(false);
    ItemsDestroy& despawn = item.AddComponent<ItemsDestroy>();
    item.SetActive(true);
    return despawn;
  }

  PlayerHealth* player = nullptr;
};

TEST_P(Despawning, AnItemTheFarPlayerLeavesAloneGoesAfterFiveSecondsAndANearOneStays) {
  const engine::Ref<ItemsDestroy> far = ItemAt(20);
  yard.StepSeconds(4.9f);
  EXPECT_TRUE(far);
  // The wait is five seconds: the item is still there at 4.9 s and gone by 5.1 s.
  yard.StepSeconds(0.2f);
  EXPECT_FALSE(far);
  EXPECT_EQ(yard.world().System<SpawnCounts>().itemsDespawned(), 1);

  const engine::Ref<ItemsDestroy> near = ItemAt(10);
  yard.StepSeconds(30);
  EXPECT_TRUE(near) << "within 10 m (the edge counts as near) it never goes";
  // Half a metre past the limit. The 30 s spent nearby count for nothing, so the item still has
  // its full five seconds ahead.
  player->transform().SetPosition(engine::Vector3(10.5f, 0, 0));
  yard.StepSeconds(5.2f);
  EXPECT_FALSE(near) << "the wait starts once the player has left";
}

TEST_P(Despawning, ThePlayerApproachingFourSecondsInStartsTheWaitAgain) {
  ItemsDestroy& item = ItemAt(20);
  const engine::Ref<ItemsDestroy> alive = item;
  yard.StepSeconds(4);
  item.PlayerApproached();
  // That makes 8.9 s in all. Without the restart the item would have gone at 5 s; with it, the
  // wait ends at about 9 s.
  yard.StepSeconds(4.9f);
  EXPECT_TRUE(alive);
  yard.StepSeconds(0.2f);
  EXPECT_FALSE(alive);
}

TEST_P(Despawning, ADespawnedItemIsReplacedAtALaterRefill) {
  // Created here and not through ItemAt, which would also place an item of its own. At 20 m the
  // player is beyond the template's 10 m despawn distance.
  yard.Player(engine::Vector3(20, 0, 0));
  ItemSpawn& spawner = Spawner(Template(10), 5);
  // Set after the spawner is switched on but well before its first refill. With room for one item,
  // a new one can appear only when the first has gone.
  spawner.maxItems = 1;
  yard.StepSeconds(5.1f);
  ASSERT_EQ(spawner.activeItems().size(), 1u);
  const engine::Ref<engine::SceneObject> first = spawner.activeItems().front();
  yard.StepSeconds(5.1f);
  EXPECT_FALSE(first);
  // The first item's wait and the second refill both fall due at about 10 s, so one more interval
  // is allowed for the replacement to arrive.
  yard.StepSeconds(5);
  ASSERT_EQ(spawner.activeItems().size(), 1u);
  EXPECT_TRUE(spawner.activeItems().front());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Items, ::testing::ValuesIn(kFrameTimes));
// A fixture derived from a parameterised one is a suite of its own, and its tests run only if it
// is instantiated too.
INSTANTIATE_TEST_SUITE_P(FrameTimes, Despawning, ::testing::ValuesIn(kFrameTimes));

}  // namespace
}  // namespace gameplay_test
