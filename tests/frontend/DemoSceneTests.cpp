/*
 * Plays the ServicesDemo scene in one long test, from the first connectivity probe to the loss of
 * the network. The probe is a real request to a loopback server and is waited for by the wall
 * clock, while the ads run on stepped frames. The stages build on each other, so their order
 * matters.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/content/SceneSwitcher.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Text.h"
#include "frontend/NextLevelReward.h"
#include "tests/frontend/FrontendTestWorld.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/ScratchFolder.h"

namespace frontend_test {
namespace {

// The services demo scene as a player meets it on a first start: the connectivity check, the
// consent form over it, then house ads behind the demo's buttons.
TEST(ServicesDemoScene, AFirstStartAsksForConsentChecksTheConnectionAndServesAds) {
  engine::testing::LoopbackServer server;
  engine::testing::ScratchFolder data;
  FrontendTestWorld game;
  // Set before the scene loads, so that its connectivity check asks the loopback server and the
  // test needs no outside network.
  game.settings().connectivity.probeAddress = server.Url("/hello");
  game.consent().Open(data.path());
  game.world().System<engine::SceneSwitcher>().LoadScene("ServicesDemo");
  game.Step(2);
  ASSERT_NE(game.Find("Connectivity Check/Panel/Play"), nullptr);
  // The reply comes in real time, so stepping frames alone might not wait long enough. The limit
  // of ten seconds keeps a lost reply from hanging the run.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!game.Find("Connectivity Check/Panel/Play")->activeInTree() &&
         std::chrono::steady_clock::now() < giveUp) {
    game.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(game.consent().IsFormShowing());
  game.Click("Consent Form/Panel/Agree");
  game.Click("Connectivity Check/Panel/Play");
  game.StepSeconds(1);
  EXPECT_TRUE(game.ads().initialised()) << "initialisation runs on real time, also while paused";

  game.Click("Demo/Rewarded");
  // The extra 0.1 s carries the steps safely past the configured latency, whatever its value, and
  // the same margin is used for the length of the rewarded ad.
  game.StepSeconds(game.settings().ads.loadLatency + 0.1f);
  ASSERT_NE(game.ads().screen(), nullptr);
  game.StepSeconds(game.settings().ads.rewardedLength + 0.1f);
  game.Click("House Ad/Close");
  game.Step();
  const NextLevelReward& reward = *game.Find("Demo")->GetComponent<NextLevelReward>();
  EXPECT_EQ(reward.healthPickUps, 1);
  // The reward offer's rewarded component hears the same reward and grants its own pick-up.
  EXPECT_EQ(game.Find("Demo/Demo Reward")->GetComponent<engine::Text>()->text(),
            "Reward earned: 2 health pick-ups wait at the next level's start");

  game.Click("Demo/Next Level");
  game.StepSeconds(game.settings().ads.loadLatency + 0.1f);
  ASSERT_NE(game.ads().screen(), nullptr);
  // One impression is from the rewarded ad, the other from the ad that Next Level opened.
  EXPECT_EQ(game.ads().impressions().size(), 2u);
  game.Click("House Ad/Close");
  game.Step();

  game.world().System<engine::Reachability>().SetOverride(engine::NetworkAccess::None);
  game.Step();
  EXPECT_FLOAT_EQ(game.Find("Reward Offer/Offer/Watch Ad")->GetComponent<engine::Text>()->color().a, 0.1f);
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace frontend_test
