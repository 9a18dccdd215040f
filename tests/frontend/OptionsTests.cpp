// The options screen: quality, post-processing, frame-rate and shadow choices kept in the store;
// the screen-awake keeper; the swaying menu element.
#include <gtest/gtest.h>

#include "engine/content/SceneSwitcher.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ValueEventBinding.h"
#include "frontend/OptionsSetting.h"
#include "frontend/ScreenON.h"
#include "frontend/SmootMove.h"
#include "tests/frontend/MenuTestWorld.h"
#include "tests/support/TempFolder.h"

namespace frontend_test {
namespace {

// The options screen as content builds it: three quality toggles in one group bound to high,
// medium and low, three on/off toggles; every toggle on in the editor but the medium and low.
struct OptionsScreen {
  // The callback fills or opens the store before OptionsSetting exists, so the component finds the
  // saved choices when it first reads them. Without a callback the store is left as the world
  // provides it, which stands for a fresh install.
  explicit OptionsScreen(const std::function<void(engine::KeyValueStore&)>& stored = {}) {
    if (stored) {
      stored(game.store());
    }
    engine::SceneObject& screen = game.Create("Options");
    auto& group = screen.AddComponent<engine::ToggleGroup>();
    // Has to be set before the quality toggles are made, because QualityToggle binds its listener
    // to this pointer.
    options = &screen.AddComponent<OptionsSetting>();
    high = &QualityToggle("High", group, true, &OptionsSetting::high);
    medium = &QualityToggle("Medium", group, false, &OptionsSetting::medium);
    low = &QualityToggle("Low", group, false, &OptionsSetting::low);
    post = &game.Create("Post").AddComponent<engine::Toggle>();
    shadows = &game.Create("Shadows").AddComponent<engine::Toggle>();
    fps = &game.Create("Fps").AddComponent<engine::Toggle>();
    options->toggel1 = engine::Ref<engine::Toggle>(high);
    options->toggel2 = engine::Ref<engine::Toggle>(medium);
    options->toggel3 = engine::Ref<engine::Toggle>(low);
    options->PostToggel = engine::Ref<engine::Toggle>(post);
    options->ShadowToggle = engine::Ref<engine::Toggle>(shadows);
    options->ShowFps = engine::Ref<engine::Toggle>(fps);
    // The references above are in place before this frame, in which the choices and switches are
    // brought in line with the store.
    game.Step();
  }

  // Binds a toggle to one of the three quality handlers, passed as a member pointer. The handler
  // receives the new value for switching off as well as on, so choosing Low also calls the handler
  // of the toggle that the group turns off.
  engine::Toggle& QualityToggle(const std::string& name, engine::ToggleGroup& group, bool on,
                                void (OptionsSetting::*handler)(bool)) {
    auto& toggle = game.Create(name).AddComponent<engine::Toggle>();
    // Set silently and before the listener is added, so building the screen does not itself count
    // as a choice.
    toggle.SetIsOnWithoutNotify(on);
    toggle.SetGroup(&group);
    OptionsSetting* target = options;
    toggle.valueChanged().AddListener(*target, [target, handler](bool value) { (target->*handler)(value); });
    return toggle;
  }

  // The fallback of -1 marks a key that was not written, so a result of 0 proves that something
  // stored it.
  [[nodiscard]] int Stored(const char* key) { return game.store().GetInt(key, -1); }

  MenuTestWorld game;
  OptionsSetting* options = nullptr;
  engine::Toggle* high = nullptr;
  engine::Toggle* medium = nullptr;
  engine::Toggle* low = nullptr;
  engine::Toggle* post = nullptr;
  engine::Toggle* shadows = nullptr;
  engine::Toggle* fps = nullptr;
};

TEST(Options, AFreshInstallChoosesHighWithEverySwitchOnAndStoresThemAfterOneFrame) {
  OptionsScreen screen;
  EXPECT_TRUE(screen.high->isOn());
  EXPECT_FALSE(screen.medium->isOn());
  EXPECT_FALSE(screen.low->isOn());
  EXPECT_TRUE(screen.post->isOn());
  EXPECT_TRUE(screen.shadows->isOn());
  EXPECT_TRUE(screen.fps->isOn());
  // In these three keys 0 stands for on. An unwritten key would read -1, so the first frame must
  // have saved the switches.
  EXPECT_EQ(screen.Stored("PP"), 0);
  EXPECT_EQ(screen.Stored("FPS"), 0);
  EXPECT_EQ(screen.Stored("ST"), 0);
  EXPECT_EQ(screen.game.world().application().qualityLevel, 2);
}

// The stored number counts down from the best quality while the engine level counts up: for 0 to 2
// the level is 2 minus the stored value, so 1 gives 1 and 2 gives 0. Values outside that range,
// here 3 and -1, fall back to high and level 2.
TEST(Options, TheStoredQualityChoiceIsRestoredAtCreationAndSetsTheOppositeEngineLevel) {
  struct Case {
    int stored;
    bool high, medium, low;
    int engineLevel;
  };
  const Case cases[] = {{0, true, false, false, 2},
                        {1, false, true, false, 1},
                        {2, false, false, true, 0},
                        {3, true, false, false, 2},
                        {-1, true, false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A new world per case, since the stored value is read while the screen is being set up.
    OptionsScreen screen([&](engine::KeyValueStore& store) { store.SetInt("Toggel", c.stored); });
    EXPECT_EQ(screen.high->isOn(), c.high);
    EXPECT_EQ(screen.medium->isOn(), c.medium);
    EXPECT_EQ(screen.low->isOn(), c.low);
    EXPECT_EQ(screen.game.world().application().qualityLevel, c.engineLevel);
  }
}

TEST(Options, TheSwitchesReadOneAsOffAndAnythingElseAsOn) {
  struct Case {
    int stored;
    bool on;
  };
  // Exactly 1 means off. The values 2 and -7 show that other numbers count as on, just as 0 does.
  for (const Case& c : {Case{1, false}, Case{0, true}, Case{2, true}, Case{-7, true}}) {
    SCOPED_TRACE(c.stored);
    OptionsScreen screen([&](engine::KeyValueStore& store) {
      store.SetInt("PP", c.stored);
      store.SetInt("FPS", c.stored);
      store.SetInt("ST", c.stored);
    });
    EXPECT_EQ(screen.post->isOn(), c.on);
    EXPECT_EQ(screen.fps->isOn(), c.on);
    EXPECT_EQ(screen.shadows->isOn(), c.on);
  }
}

TEST(Options, ChoicesSurviveARestartOfTheGameThroughTheStoreFile) {
  varnhold_app::test::TempFolder folder;
  // Runs inside the constructor ahead of the components, so the second screen reads what the first
  // one left in the folder.
  const auto openFolder = [&](engine::KeyValueStore& store) { store.Open(folder.path()); };
  {
    OptionsScreen screen(openFolder);
    // SetIsOn notifies, so the group switches High off and the handlers store 2 and set level 0
    // before any frame is stepped.
    screen.low->SetIsOn(true);
    EXPECT_EQ(screen.Stored("Toggel"), 2);
    EXPECT_EQ(screen.game.world().application().qualityLevel, 0);
    EXPECT_FALSE(screen.high->isOn());
    screen.shadows->SetIsOn(false);
    // Unlike the quality choice, the shadow switch is given a frame before its stored value is
    // checked.
    screen.game.Step();
    EXPECT_EQ(screen.Stored("ST"), 1);
  }  // the world goes as at quit, saving the store
  OptionsScreen next(openFolder);
  EXPECT_TRUE(next.low->isOn());
  EXPECT_FALSE(next.high->isOn());
  EXPECT_FALSE(next.shadows->isOn());
  // Post-processing was not touched in the first run, so it must come back on.
  EXPECT_TRUE(next.post->isOn());
  EXPECT_EQ(next.game.world().application().qualityLevel, 0);
}

TEST(ScreenAwake, TwoScenesWithAKeeperEachLeaveOneKeeperAfterTheSecondLoads) {
  MenuTestWorld game;
  // Build index 0 is Menu and 2 is LevelA.
  game.world().System<engine::SceneSwitcher>().LoadScene(0);
  game.Step(2);
  ASSERT_EQ(game.world().FindAll<ScreenON>().size(), 1U);
  EXPECT_EQ(game.world().application().screenSleep, engine::AppSettings::kNeverSleep);
  ScreenON* first = game.world().FindFirst<ScreenON>();
  // The second scene brings a keeper of its own, and the extra frames leave time for the duplicate
  // to go.
  game.world().System<engine::SceneSwitcher>().LoadScene(2);
  game.Step(3);
  EXPECT_EQ(game.Showing(), "LevelA");
  const std::vector<ScreenON*> keepers = game.world().FindAll<ScreenON>();
  ASSERT_EQ(keepers.size(), 1U);
  // Counting one is not enough: it must be the first keeper, carried over the scene change, and
  // the static reference must still point to it.
  EXPECT_EQ(keepers.front(), first);
  EXPECT_EQ(ScreenON::instance.Get(), first);
}

TEST(Sway, AnElementWithoutRoomToMoveSettlesBackWhereItStarted) {
  MenuTestWorld game;
  engine::SceneObject& element = game.Create("Logo");
  element.transform().SetLocalPosition(engine::Vector3(10, 20, 0));
  auto& sway = element.AddComponent<SmootMove>();
  sway.amount = 5;
  sway.maxAmount = 0;
  sway.smoothAmount = 4;
  // The element takes its resting place of (10, 20) from this frame, so the move to (40, -10) has
  // to come afterwards.
  game.Step();
  element.transform().SetLocalPosition(engine::Vector3(40, -10, 0));
  // With a limit of 0 this look input adds no offset, so the target remains the resting place.
  game.world().System<engine::VirtualInput>().SetAxis("Mouse X", 1);
  game.StepSeconds(3);
  EXPECT_NEAR(element.transform().localPosition().x, 10, 1e-3);
  EXPECT_NEAR(element.transform().localPosition().y, 20, 1e-3);
}

TEST(Sway, LookInputMovesTheElementUpToItsLimit) {
  MenuTestWorld game;
  engine::SceneObject& element = game.Create("Logo");
  auto& sway = element.AddComponent<SmootMove>();
  // The target is the input times the amount, held to the limit. On x, 1 * 5 = 5 is cut to 3. On
  // y, -0.2 * 5 = -1 is within the limit and stays.
  sway.amount = 5;
  sway.maxAmount = 3;
  sway.smoothAmount = 10;
  game.world().System<engine::VirtualInput>().SetAxis("Mouse X", 1);
  game.world().System<engine::VirtualInput>().SetAxis("Mouse Y", -0.2f);
  // Long enough for the smoothing to close in on the target to within a thousandth.
  game.StepSeconds(3);
  EXPECT_NEAR(element.transform().localPosition().x, 3, 1e-3);
  EXPECT_NEAR(element.transform().localPosition().y, -1, 1e-3);
}

}  // namespace
}  // namespace frontend_test
