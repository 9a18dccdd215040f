/*
 * Checks loading, showing, retrying and rewarding of ads by stepping a test world frame by frame
 * and steering the ad service through its settings: fill rate, load latency and display failure
 * rate. Settings changed in the middle of a test apply to the loads and shows that follow. The
 * outcome is read from the journal, the log, the service's screen and impressions, and the
 * components' own counters. A load never reports within the call that asks for it, so a step has
 * to come between a request and its check. The last test covers the reading of the settings
 * themselves.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Text.h"
#include "frontend/AdsManager.h"
#include "frontend/Interstitial.h"
#include "frontend/InterstitialAtButton.h"
#include "frontend/RewardAds.h"
#include "frontend/RewardedAd.h"
#include "tests/frontend/AdJournal.h"
#include "tests/frontend/FrontendTestWorld.h"

namespace frontend_test {
namespace {

// Retry delays are checked at two frame lengths, since a delay can only end on a frame boundary.
constexpr float kFrameTimes[] = {1.0f / 30, 1.0f / 60};

// An initialised ad service with instant loads and a journal of its callbacks.
struct AdWorld : FrontendTestWorld {
  explicit AdWorld(float frameSeconds = engine::testing::TestWorld::kFrameTime)
      : FrontendTestWorld(frameSeconds) {
    settings().ads.loadLatency = 0;
    Add<AdsManager>("Ads Manager");
    journal = &Add<AdJournal>("Journal");
    // Steps past the initialisation latency, so that test bodies start with a service that accepts
    // loads. The journal is already listening by then.
    StepSeconds(settings().ads.initialisationLatency + 0.1f);
  }
  // The name must exist in the settings, as the lookup result is dereferenced unchecked.
  std::string UnitOf(const std::string& name) { return settings().ads.FindUnitNamed(name)->id; }

  AdJournal* journal = nullptr;
};

TEST(AdRetries, FailedLoadsWaitTwoFourEightUpToSixtyFourSecondsAndASuccessStartsOver) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    AdWorld game(frameTime);
    game.settings().ads.fillRate = 0;
    Interstitial& ad = game.Add<Interstitial>("Interstitial");
    game.Step();
    ad.ShowAds();
    // The first load fails at once and seven retries follow, giving eight failures with seven
    // gaps. The extra second absorbs the frames lost on the way: at 30 frames per second, seven
    // retries of up to two frames each lose about 0.47 s.
    game.StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);

    const std::vector<AdJournal::Entry> failures = game.journal->Of("loadFailed");
    const double expectedGaps[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(failures.size(), std::size(expectedGaps) + 1);
    for (std::size_t i = 0; i < std::size(expectedGaps); ++i) {
      // The retry's load reports in the input step of the frame after its request.
      const double gap = failures[i + 1].gameTime - failures[i].gameTime;
      // The small constant allows for rounding, the two frames for the timer's end and the load's
      // report. At 30 frames per second the first gap may thus lie between 2 and about 2.067 s.
      EXPECT_GE(gap, expectedGaps[i] - 1e-4) << "retry " << i + 1;
      EXPECT_LE(gap, expectedGaps[i] + 2 * frameTime + 1e-4) << "retry " << i + 1;
    }
    // The count goes on rising with each failure while the delay stays at 64 s, so eight failures
    // leave it at 8.
    EXPECT_EQ(ad.retryAttempt, 8);

    game.settings().ads.fillRate = 1;
    // The eighth failure has already scheduled a retry up to 64 s ahead. That load now succeeds
    // and the ad appears without another call to ShowAds.
    game.StepSeconds(64 + 1);
    EXPECT_EQ(game.journal->Of("displayed").size(), 1u);
    EXPECT_EQ(ad.retryAttempt, 0) << "a successful load resets the count";

    game.ads().CloseAd();
    game.settings().ads.fillRate = 0;
    ad.ShowAds();
    // Long enough for the immediate failure and the retry 2 s later, but not for the next one,
    // which is due 4 s after that. Hence two new failures.
    game.StepSeconds(2 + 3 * frameTime);
    const std::vector<AdJournal::Entry> after = game.journal->Of("loadFailed");
    ASSERT_EQ(after.size(), failures.size() + 2);
    EXPECT_NEAR(after.back().gameTime - after[after.size() - 2].gameTime, 2, 2 * frameTime + 1e-4);
  }
}

TEST(AdRetries, AScheduledRetryWaitsWhileTheGameIsPaused) {
  AdWorld game;
  game.settings().ads.fillRate = 0;
  RewardAds& ad = game.Add<RewardAds>("Rewarded");
  game.Step();
  ad.ShowVideoAds();
  game.Step();
  ASSERT_EQ(game.journal->Of("loadFailed").size(), 1u);

  game.world().clock().SetTimeScale(0);
  // Ten seconds of frames would cover the 2 s delay several times over if it ran on anything but
  // game time.
  game.StepSeconds(10);
  EXPECT_EQ(game.journal->Of("loadFailed").size(), 1u) << "no retry on a stopped clock";
  game.world().clock().SetTimeScale(1);
  // The delay resumes and ends within 2.1 s. The following retry would be 4 s away, so exactly one
  // more failure is expected.
  game.StepSeconds(2.1f);
  EXPECT_EQ(game.journal->Of("loadFailed").size(), 2u);
}

TEST(AdShows, AShowBeforeTheLoadHasEndedShowsNothing) {
  AdWorld game;
  game.settings().ads.loadLatency = 1;
  const std::string unit = game.UnitOf("Interstitial");

  // Three shows come too early: before any request, right after it, and halfway through the one
  // second of latency. Each is refused with a log line, and none is kept for later: the single
  // display below comes from the last call.
  game.ads().ShowInterstitial(unit);
  game.ads().LoadInterstitial(unit);
  game.ads().ShowInterstitial(unit);
  game.StepSeconds(0.5f);
  game.ads().ShowInterstitial(unit);
  EXPECT_EQ(game.ads().screen(), nullptr);
  EXPECT_TRUE(game.journal->Of("displayed").empty());
  EXPECT_EQ(game.log().Count("has not loaded; nothing is shown"), 3);

  // Together with the 0.5 s above this makes 1.1 s, just past the latency of 1 s.
  game.StepSeconds(0.6f);
  ASSERT_TRUE(game.ads().IsReady(engine::AdFormat::Interstitial, unit));
  game.ads().ShowInterstitial(unit);
  EXPECT_NE(game.ads().screen(), nullptr);
  EXPECT_EQ(game.journal->Of("displayed").size(), 1u);
}

TEST(AdShows, TheLoadedAdIsShownAndEveryLiveComponentHearsEveryCallbackWhateverItsUnit) {
  AdWorld game;
  Interstitial& first = game.Add<Interstitial>("First");
  InterstitialAtButton& second = game.Add<InterstitialAtButton>("Second");
  game.Step();
  ASSERT_NE(first.adUnitId, second.adUnitId) << "each class has its own unit from the settings";

  // A planted count: only a loaded callback reaching this component can bring it back to 0, though
  // the load is for the other component's unit.
  first.retryAttempt = 3;
  second.ShowAds();
  game.Step(2);
  ASSERT_NE(game.ads().screen(), nullptr);
  EXPECT_EQ(game.ads().impressions().back().adUnitId, second.adUnitId);
  EXPECT_EQ(first.retryAttempt, 0) << "the other component heard the loaded callback too";
  EXPECT_EQ(game.log().Count("Ad impression: interstitial " + second.adUnitId + " \"" +
                             game.settings().ads.houseAds[0].caption + "\""),
            1);
  game.ads().CloseAd();
  game.Step();

  game.settings().ads.fillRate = 0;
  // Destroyed before the failing load is requested, so that the callback is raised with this
  // listener gone. The reference must not be used from here on.
  game.world().DestroyNow(first.sceneObject());
  second.ShowAds();
  game.Step(2);
  EXPECT_EQ(second.retryAttempt, 1);
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0) << "a destroyed component hears nothing";
}

TEST(AdShows, AFailedDisplayStartsANewLoadAtOnce) {
  AdWorld game;
  // The expected sequence is exact, so at a rate of one half the service has to fail the first
  // display and let the second through on every run.
  game.settings().ads.displayFailureRate = 0.5f;
  RewardedAd& ad = game.Add<RewardedAd>("Rewarded");
  game.Step();
  ad.ShowVideoAds();
  // Three frames are far less than the 2 s retry delay, so the second load can't have come from
  // the retry timer.
  game.Step(3);
  std::vector<std::string> lines;
  for (const AdJournal::Entry& entry : game.journal->entries) {
    lines.push_back(entry.line);
  }
  // The whole journal is compared, so an additional event fails the test as much as a missing one.
  const std::vector<std::string> expected = {"loaded " + ad.adUnitId, "displayFailed " + ad.adUnitId,
                                             "loaded " + ad.adUnitId, "displayed " + ad.adUnitId};
  EXPECT_EQ(lines, expected);
  EXPECT_NE(game.ads().screen(), nullptr);
}

TEST(RewardedAds, TheRewardComesOnlyWithAVideoWatchedToTheEnd) {
  struct Case {
    float watchedSeconds;
    int rewards;
  };
  // The middle cases enclose the 5 s at which the reward is earned; the 8 s case shows that
  // watching on doesn't earn a second one.
  for (const Case& c : {Case{2, 0}, Case{4.9f, 0}, Case{5.1f, 1}, Case{8, 1}}) {
    SCOPED_TRACE(c.watchedSeconds);
    AdWorld game;
    RewardAds& ad = game.Add<RewardAds>("Rewarded");
    int rewards = 0;
    ad.Interact.AddListener([&rewards] { ++rewards; });
    game.Step();
    ad.ShowVideoAds();
    game.Step();
    ASSERT_NE(game.ads().screen(), nullptr);
    // Counted from a frame in which the ad is already on screen, so this is the time watched.
    game.StepSeconds(c.watchedSeconds);
    game.Click("House Ad/Close");
    game.Step();
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(game.journal->Of("hidden").size(), 1u);
    EXPECT_EQ(game.ads().screen(), nullptr);
    EXPECT_EQ(game.ads().impressions().back().rewarded, c.rewards == 1);
  }
}

TEST(RewardedAds, TheCountdownShowsTheSecondsLeftUntilTheReward) {
  AdWorld game;
  RewardedAd& ad = game.Add<RewardedAd>("Rewarded");
  game.Step();
  ad.ShowVideoAds();
  game.Step();
  game.StepSeconds(2.5f);
  const auto text = [&game](const std::string& path) {
    return game.Find(path)->GetComponent<engine::Text>()->text();
  };
  // About half of the 5 s has passed; the remaining 2.5 s or so is given in whole seconds as 3.
  EXPECT_EQ(text("House Ad/Countdown"), "Reward in 3 s");
  EXPECT_EQ(text("House Ad/Close/Label"), "Close (no reward)");
  game.StepSeconds(3);
  EXPECT_EQ(text("House Ad/Countdown"), "Reward earned");
  EXPECT_EQ(text("House Ad/Close/Label"), "Close");
}

TEST(AdLoads, AFailedLoadSaysWhy) {
  struct Case {
    const char* what;
    bool initialise;
    const char* unit;  // empty: the configured one
    bool online;
    float fillRate;
    int code;
  };
  // Each row departs from a working setup in one respect, so the error code can have only that
  // cause.
  const Case cases[] = {
      {"not initialised", false, "", true, 1, engine::AdService::kErrorNotInitialised},
      {"unknown unit", true, "0000000000000000", true, 1, engine::AdService::kErrorUnknownAdUnit},
      {"no network", true, "", false, 1, engine::AdService::kErrorNoNetwork},
      {"no fill", true, "", true, 0, engine::AdService::kErrorNoFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrontendTestWorld game;
    game.settings().ads.loadLatency = 0;
    game.settings().ads.fillRate = c.fillRate;
    AdJournal& journal = game.Add<AdJournal>("Journal");
    if (c.initialise) {
      game.Add<AdsManager>("Ads Manager");
    }
    game.StepSeconds(1);
    // The network goes away only after the second of stepping above, so the failure belongs to the
    // load and not to the initialisation.
    if (!c.online) {
      game.world().System<engine::Reachability>().SetOverride(engine::NetworkAccess::None);
    }
    // An empty string is recognised by its first character being the terminator.
    const std::string unit = *c.unit ? c.unit : game.settings().ads.FindUnitNamed("Interstitial")->id;
    game.ads().LoadInterstitial(unit);
    game.Step();
    ASSERT_EQ(journal.Of("loadFailed").size(), 1u);
    EXPECT_EQ(journal.lastErrorCode, c.code);
  }
}

TEST(AdsManagerTests, InitialisesTheServiceWithTheConfiguredKeyAndWithoutOneRefuses) {
  {
    FrontendTestWorld game;
    const AdsManager& manager = game.Add<AdsManager>("Ads Manager");
    game.Step();
    EXPECT_EQ(manager.sdkKey.size(), 86u);
    EXPECT_EQ(game.log().Count("Initialising the advertising service"), 1);
    EXPECT_FALSE(game.ads().initialised());
    // The latency counts from the manager's start, so the service was still uninitialised one
    // frame in and is ready only now.
    game.StepSeconds(game.settings().ads.initialisationLatency + 0.05f);
    EXPECT_TRUE(game.ads().initialised());
  }
  FrontendTestWorld game;
  // Cleared before the manager is added, so that it never sees a key.
  game.settings().ads.sdkKey.clear();
  game.Add<AdsManager>("Ads Manager");
  game.StepSeconds(2);
  EXPECT_FALSE(game.ads().initialised());
  EXPECT_EQ(game.log().Count("no SDK key was set"), 1);
}

TEST(ServiceSettingsFile, FaultsNameTheFileThePathAndWhatWasExpected) {
  struct Case {
    const char* document;
    const char* where;
  };
  // The paths count array elements from 0 and keep the spelling of the document, so the wrongly
  // cased key is reported as written.
  const Case cases[] = {
      {R"({"ads": {"fillRate": 2}})", "/ads/fillRate"},
      {R"({"ads": {"fillrate": 1}})", "/ads/fillrate"},
      {R"({"ads": {"houseAds": [{"picture": "ui/images/ads/missing.png"}]}})", "/ads/houseAds/0/picture"},
      {R"({"ads": {"adUnits": [{"name": "A", "id": "1"}, {"name": "A", "id": "2"}]}})", "/ads/adUnits/0"},
      {R"({"connectivity": {"timeout": -1}})", "/connectivity/timeout"},
      {R"({"consent": {"formAvailable": "yes"}})", "/consent/formAvailable"},
  };
  FrontendTestWorld game;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    try {
      (void)engine::ServiceSettings::Read(game.world(), engine::Json::parse(c.document), "services.json");
      // Reached only if Read returns normally. An exception of another type passes the handler
      // below and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& error) {
      EXPECT_EQ(error.file(), "services.json");
      EXPECT_EQ(error.jsonPath(), c.where) << error.what();
    }
  }
  // The faults above arrive as exceptions and add nothing to the log, so an error here would come
  // from setting up the world.
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0)
      << "the game's own settings file reads cleanly";
}

}  // namespace
}  // namespace frontend_test
