// The game's own start on a gamepad alone: the consent form, the connectivity check over the main
// menu, then the menu itself, all reached with the pad and A as a player without a pointer would.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/input/GamepadControl.h"
#include "engine/input/InputManager.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/NetworkAccess.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceConfiguration.h"
#include "frontend/CheckInternet.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestWorld.h"

namespace frontend_test {
namespace {

class StartOnAGamepad : public ::testing::Test {
 protected:
  StartOnAGamepad() {
    varnhold_app::RegisterCatalogue(world());
    varnhold_app::InstallPlatform(world());
    world().System<engine::Reachability>().SetOverride(engine::NetworkAccess::LocalNetwork);
    world().System<engine::ServiceConfiguration>().settings().connectivity.probeAddress = probe.Url("/hello");
    world().System<engine::ConsentService>().Open(data.path());
    world().System<engine::SceneSwitcher>().LoadScene("MainMenu");
    world().Step(0);
  }

  engine::World& world() { return test.world(); }
  void Pad(engine::GamepadButton button) {
    engine::InputSimulation& input = world().System<engine::InputManager>().simulation();
    input.SetGamepadButton(button, true);
    test.Step();
    input.SetGamepadButton(button, false);
    test.Step(2);  // the press reaches the UI a frame after the pad
  }
  // Steps until the probe has answered, in real time: the request runs beside the game.
  void AwaitProbe() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (world().FindFirst<CheckInternet>()->playbutton->sceneObject().activeFlag() == false &&
           std::chrono::steady_clock::now() < giveUp) {
      test.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    test.Step();  // the layout takes the shown button in at its next frame
  }

  engine::testing::LoopbackServer probe;
  engine::testing::ScratchFolder data;
  engine::testing::TestWorld test;
};

TEST_F(StartOnAGamepad, ThePadAnswersTheConsentFormPassesTheCheckAndStartsPlay) {
  engine::ConsentService& consent = world().System<engine::ConsentService>();
  test.Step(5);
  ASSERT_TRUE(consent.IsFormShowing()) << "a first start asks";
  Pad(engine::GamepadButton::DpadDown);
  Pad(engine::GamepadButton::A);
  EXPECT_FALSE(consent.IsFormShowing());

  AwaitProbe();
  EXPECT_EQ(world().clock().timeScale(), 0) << "held until Play";
  Pad(engine::GamepadButton::DpadDown);
  Pad(engine::GamepadButton::A);
  EXPECT_EQ(world().clock().timeScale(), 1);

  // The menu's column from the top: Play leads to the level select.
  for (int i = 0; i < 4; ++i) {
    Pad(engine::GamepadButton::DpadUp);
  }
  Pad(engine::GamepadButton::A);
  test.StepSeconds(5.2f);
  EXPECT_EQ(world().activeScene().name(), "LevelSelect");
}

}  // namespace
}  // namespace frontend_test
