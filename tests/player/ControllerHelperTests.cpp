/*
 * Checks the static helper that runs states and reads a pick-up's icon and name from its scene
 * object. A state runs inside the call, null is ignored silently, and an object of another type
 * costs a warning instead of an exception. Objects without a matching component give an empty
 * result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "player/ThirdPersonControllerHelper.h"
#include "tests/player/PlayerTestWorld.h"
#include "player/IItemImage.h"
#include "player/IItemName.h"

namespace player_test {
namespace {

using Varnhold::ThirdPersonController::IState;
using Varnhold::ThirdPersonController::ThirdPersonControllerHelper;

class CountingState : public IState {
 public:
  void Execute() override { ++runs; }
  int runs = 0;
};

// Something with a dynamic type that is not a state.
class NotAState {
 public:
  // The virtual destructor makes the class polymorphic, which a dynamic_cast from it requires.
  virtual ~NotAState() = default;
};

// Stands for a pick-up item: a component offering an icon and a name.
class LabelledItem : public engine::Component,
                     public Varnhold::ThirdPersonController::IItemImage,
                     public Varnhold::ThirdPersonController::IItemName {
 public:
  [[nodiscard]] engine::AssetRef<engine::Sprite> GetItemImage() const override { return icon; }
  [[nodiscard]] std::string GetItemName() const override { return "Crowbar"; }
  // One pixel of four bytes is the smallest image; keeping the reference as a member lets the test
  // compare it with the one returned.
  engine::AssetRef<engine::Sprite> icon{engine::Sprite::FromPixels(1, 1, {255, 255, 255, 255}), "icon"};
};

TEST(ThirdPersonControllerHelper, ScheduleRunsStatesAtOnceAndReportsOthers) {
  engine::LogCapture log;
  CountingState state;
  ThirdPersonControllerHelper::Schedule(&state);
  EXPECT_EQ(state.runs, 1);

  // The cast says which pointer type is meant, which a bare nullptr does not.
  ThirdPersonControllerHelper::Schedule(static_cast<IState*>(nullptr));
  EXPECT_EQ(log.Lines().size(), 0u);

  NotAState other;
  ThirdPersonControllerHelper::Schedule(&other);
  // Has to be an assertion, since front() on an empty list is undefined.
  ASSERT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_NE(log.Lines().front().text.find("not a state"), std::string::npos);
  EXPECT_NE(log.Lines().front().text.find("bad_cast"), std::string::npos);
}

TEST(ThirdPersonControllerHelper, ItemImageAndNameComeFromTheFirstComponentOfferingThem) {
  PlayerTestWorld game;
  engine::SceneObject& labelled = game.test.Create("Labelled");
  const LabelledItem& item = labelled.AddComponent<LabelledItem>();
  engine::SceneObject& plain = game.test.Create("Plain");

  EXPECT_EQ(ThirdPersonControllerHelper::GetItemImage(labelled), item.icon);
  EXPECT_EQ(ThirdPersonControllerHelper::GetItemName(labelled), std::optional<std::string>("Crowbar"));
  EXPECT_FALSE(ThirdPersonControllerHelper::GetItemImage(plain));
  EXPECT_EQ(ThirdPersonControllerHelper::GetItemName(plain), std::nullopt);
}

}  // namespace
}  // namespace player_test
