/*
 * Checks how the game reacts to a missing connection: the panel that probes an address and holds
 * the game paused, and the button that goes dead without a network. The panel tests send real
 * requests to a local server or a closed port, so they wait in real time while stepping frames,
 * until the Loading widget disappears. The button test needs no requests, as it overrides the
 * reported network state.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/content/SceneLoader.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/CheckInternet.h"
#include "frontend/InternetChecker.h"
#include "tests/frontend/FrontendTestWorld.h"
#include "tests/platform/ClosedPort.h"
#include "tests/platform/LoopbackServer.h"

namespace frontend_test {
namespace {

constexpr const char* kPanel = "Connectivity Check/Panel";

// The game's connectivity panel probing `probe`, stepped until the probe has answered.
struct PanelWorld : FrontendTestWorld {
  // The address and timeout must be set before the panel is loaded, because its probe starts as
  // soon as it runs.
  explicit PanelWorld(const std::string& probe, float timeout = 5) {
    settings().connectivity.probeAddress = probe;
    settings().connectivity.timeout = timeout;
    engine::SceneLoader(world()).LoadInto(
        test.scene(), engine::Json{{"objects", {{{"template", "templates/ConnectivityPanel.json"}}}}},
        "panel-test.json");
    // WaitForTheProbe returns at once if Loading isn't shown, so the panel first gets a frame to
    // start.
    Step();
    WaitForTheProbe();
  }
  void WaitForTheProbe() {
    // The answer comes in real time, not game time, which stands still here. The limit of ten
    // seconds keeps a stuck probe from hanging the test; the wait then ends silently, with Loading
    // still shown.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Shown("Loading") && std::chrono::steady_clock::now() < giveUp) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Also false for a widget whose parent is inactive. The widget has to exist even when hidden,
  // since the result of Find is dereferenced.
  bool Shown(const std::string& widget) { return Find(std::string(kPanel) + "/" + widget)->activeInTree(); }
};

TEST(ConnectivityCheck, TheProbesAnswerDecidesWhatThePanelOffersAndTheGameStaysPaused) {
  engine::testing::LoopbackServer server;
  const engine::testing::ClosedPort closed;
  struct Case {
    const char* what;
    std::string probe;
    float timeout;
    bool online;
  };
  // The server error row shows that an answer alone isn't enough to count as online. The 0.3 s
  // time-out ends well inside the ten seconds that the wait allows.
  const Case cases[] = {
      {"success", server.Url("/hello"), 5, true},
      {"server error", server.Url("/broken"), 5, false},
      {"refused connection", closed.Url(), 5, false},
      {"time-out", server.Url("/slow"), 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelWorld game(c.probe, c.timeout);
    EXPECT_FALSE(game.Shown("Loading"));
    EXPECT_EQ(game.Shown("Play"), c.online);
    EXPECT_EQ(game.Shown("Connection Lost"), !c.online);
    EXPECT_EQ(game.Shown("Try Again"), !c.online);
    EXPECT_TRUE(game.Find(kPanel)->activeInTree());
    // Holds for success as well: the clock stays stopped until the player presses Play.
    EXPECT_EQ(game.world().clock().timeScale(), 0);
  }
  server.Release();
}

TEST(ConnectivityCheck, AfterASuccessTheGameWaitsForPlayWhichRaisesInternetconnectOnce) {
  engine::testing::LoopbackServer server;
  PanelWorld game(server.Url("/hello"));
  CheckInternet& check = *game.world().FindFirst<CheckInternet>();
  int raised = 0;
  check.internetconnect.AddListener([&raised] { ++raised; });

  const double pausedAt = game.world().clock().time();
  // Sixty frames pass without moving the game clock, so the times can be compared exactly.
  game.Step(60);
  EXPECT_EQ(game.world().clock().time(), pausedAt) << "nothing runs until play";
  EXPECT_EQ(raised, 0);

  game.Click(std::string(kPanel) + "/Play");
  // Runs on well after the click, so that a second raise in a later frame would be counted too.
  game.Step(30);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(game.world().clock().timeScale(), 1);
  EXPECT_GT(game.world().clock().time(), pausedAt);
  EXPECT_FALSE(game.Find(kPanel)->activeInTree()) << "the panel closes";
}

TEST(ConnectivityCheck, TryAgainReloadsTheSceneAndChecksFromTheStart) {
  engine::testing::LoopbackServer server;
  const engine::testing::ClosedPort closed;
  FrontendTestWorld game;
  game.settings().connectivity.probeAddress = closed.Url();
  // Loads a whole scene through the switcher instead of using PanelWorld, because Try Again
  // reloads the current scene and needs one to reload.
  game.world().System<engine::SceneSwitcher>().LoadScene("scenes/ServicesDemo.json");
  game.Step(2);
  const auto waitForProbe = [&game] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks the widget up afresh on each pass, since the reload replaces the objects and a kept
    // pointer would go stale.
    while (game.Find(std::string(kPanel) + "/Loading")->activeInTree() &&
           std::chrono::steady_clock::now() < giveUp) {
      game.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  waitForProbe();
  // Kept for its address alone; after the reload it must not be dereferenced.
  const CheckInternet* first = game.world().FindFirst<CheckInternet>();
  ASSERT_TRUE(game.Find(std::string(kPanel) + "/Try Again")->activeInTree());

  // Changed before the click, so that the check in the reloaded scene probes the working address.
  game.settings().connectivity.probeAddress = server.Url("/hello");
  game.Click(std::string(kPanel) + "/Try Again");
  game.Step(2);
  EXPECT_NE(game.world().FindFirst<CheckInternet>(), first) << "the scene was loaded anew";
  waitForProbe();
  EXPECT_TRUE(game.Find(std::string(kPanel) + "/Play")->activeInTree());
  EXPECT_FALSE(game.Find(std::string(kPanel) + "/Try Again")->activeInTree());
  EXPECT_EQ(game.world().clock().timeScale(), 0);
}

TEST(InternetCheckerTests, WithoutANetworkTheButtonIgnoresTapsAndItsCaptionDimsToATenth) {
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    SCOPED_TRACE(frameTime);
    FrontendTestWorld game(frameTime);
    engine::SceneObject& object = game.test.Create("Watch Ad");
    engine::Text& caption = object.AddComponent<engine::Text>();
    caption.SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    const engine::Button& button = object.AddComponent<engine::Button>();
    object.AddComponent<InternetChecker>();
    engine::Reachability& reachability = game.world().System<engine::Reachability>();

    struct Step {
      engine::NetworkAccess network;
      bool enabled;
      float alpha;
    };
    // The network is lost twice, so dimming has to work again after a recovery. The alpha is set,
    // not scaled: from 0.8 it goes to 0.1 and not 0.08, and it comes back as 1, not 0.8. Red,
    // green and blue keep their values throughout.
    for (const Step& step :
         {Step{engine::NetworkAccess::None, false, 0.1f}, Step{engine::NetworkAccess::Mobile, true, 1},
          Step{engine::NetworkAccess::None, false, 0.1f},
          Step{engine::NetworkAccess::LocalNetwork, true, 1}}) {
      reachability.SetOverride(step.network);
      game.Step();
      EXPECT_EQ(button.enabled(), step.enabled);
      EXPECT_FLOAT_EQ(caption.color().a, step.alpha);
      EXPECT_FLOAT_EQ(caption.color().r, 0.2f);
      EXPECT_FLOAT_EQ(caption.color().g, 0.4f);
      EXPECT_FLOAT_EQ(caption.color().b, 0.6f);
    }
  }
}

}  // namespace
}  // namespace frontend_test
