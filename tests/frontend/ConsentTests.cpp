/*
 * Runs the consent flow in a headless world, mostly through ConsentManager and once directly
 * against the consent service. The flow tests put the region or a failure into the settings first,
 * then add the manager and step frames, because answers come in later frames and not inside the
 * call. They press the form's buttons by hierarchy path and read the outcome from the service's
 * status, choice and form counters.
 */
#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Reachability.h"
#include "frontend/ConsentManager.h"
#include "tests/frontend/FrontendTestWorld.h"
#include "tests/support/ScratchFolder.h"

namespace frontend_test {
namespace {

using engine::ConsentStatus;

// A consent service keeping its answer in `folder`, with a ConsentManager created and begun.
struct ConsentWorld : FrontendTestWorld {
  // The region and both stores are in place before the manager is added, since its flow starts
  // from them. The four frames are enough for the status to arrive and a required form to load and
  // show, so tests can check the form right after construction.
  explicit ConsentWorld(const std::filesystem::path& folder, const std::string& region = "EEA") {
    settings().consent.region = region;
    consent().Open(folder);
    world().System<engine::KeyValueStore>().Open(folder);
    manager = &Add<ConsentManager>("Consent Manager");
    Step(4);
  }
  ConsentManager* manager = nullptr;
};

TEST(ConsentFlow, TheFormIsShownWhileConsentIsRequiredAndAgainAfterEachDismissal) {
  engine::testing::ScratchFolder data;
  ConsentWorld game(data.path());
  ASSERT_EQ(game.consent().consentStatus(), ConsentStatus::Required);
  ASSERT_TRUE(game.consent().IsFormShowing());
  EXPECT_NE(game.manager->_consentForm, nullptr);

  // One frame after the press the form is gone, and within three more it has been loaded again and
  // shown a second time.
  game.Click("Consent Form/Panel/Dismiss");
  game.Step();
  EXPECT_FALSE(game.consent().IsFormShowing());
  game.Step(3);
  EXPECT_TRUE(game.consent().IsFormShowing()) << "a dismissed form comes back";
  EXPECT_EQ(game.consent().DescribeState()["formsShown"], 2);

  game.Click("Consent Form/Panel/Agree");
  // Ten frames leave room for a third showing, so the count staying at 2 proves that the answer
  // ended the cycle. The loads add up to 3: the first form, the one after the dismissal and the
  // one after Agree.
  game.Step(10);
  EXPECT_FALSE(game.consent().IsFormShowing());
  EXPECT_EQ(game.consent().consentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(game.consent().choice(), engine::ConsentChoice::Agreed);
  EXPECT_EQ(game.consent().DescribeState()["formsShown"], 2);
  EXPECT_EQ(game.consent().DescribeState()["formsLoaded"], 3) << "loaded again after the answer, not shown";
}

TEST(ConsentFlow, WhereConsentIsNotRequiredTheFormIsLoadedButNotShown) {
  engine::testing::ScratchFolder data;
  ConsentWorld game(data.path(), "Elsewhere");
  EXPECT_EQ(game.consent().consentStatus(), ConsentStatus::NotRequired);
  // A form that is loaded but not shown means the manager loads without regard to the status, and
  // showing alone depends on it.
  EXPECT_NE(game.manager->_consentForm, nullptr);
  EXPECT_FALSE(game.consent().IsFormShowing());
  EXPECT_EQ(game.consent().DescribeState()["formsShown"], 0);
}

TEST(ConsentFlow, TheAnswerIsKeptInTheServicesOwnStorageAcrossRuns) {
  engine::testing::ScratchFolder data;
  {
    // The inner scope destroys the first world before the second opens the same folder, as a
    // restart of the game would.
    ConsentWorld first(data.path());
    first.Click("Consent Form/Panel/Decline");
    first.Step(4);
    EXPECT_EQ(first.consent().choice(), engine::ConsentChoice::Declined);
    // Both stores were opened on the same folder, yet the game's own has no entries: the service
    // writes to a file in its own subfolder, which the last check looks for.
    EXPECT_TRUE(first.world().System<engine::KeyValueStore>().entries().empty())
        << "not among the game's keys";
  }
  ConsentWorld second(data.path());
  EXPECT_EQ(second.consent().consentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(second.consent().choice(), engine::ConsentChoice::Declined);
  EXPECT_FALSE(second.consent().IsFormShowing());
  EXPECT_TRUE(std::filesystem::exists(data.path() / engine::ConsentService::kFolder /
                                      engine::KeyValueStore::kFileName));
}

TEST(ConsentFlow, EveryConsentErrorIsLoggedAsAnErrorAndEndsTheFlow) {
  struct Case {
    const char* what;
    // Runs on a fresh world before the manager is added, so the failure is already set up when the
    // flow starts.
    void (*arrange)(FrontendTestWorld&);
    const char* logged;
  };
  const Case cases[] = {
      {"info update",
       [](FrontendTestWorld& w) { w.settings().consent.infoUpdateError = "the service is down"; },
       "Consent: the service is down"},
      {"no network",
       [](FrontendTestWorld& w) {
         // Replaces the local network that FrontendTestWorld sets up by default.
         w.world().System<engine::Reachability>().SetOverride(engine::NetworkAccess::None);
       },
       "Consent: no network"},
      {"form load", [](FrontendTestWorld& w) { w.settings().consent.formLoadError = "form broken"; },
       "Consent: form broken"},
      {"form show", [](FrontendTestWorld& w) { w.settings().consent.formShowError = "cannot show"; },
       "Consent: cannot show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrontendTestWorld game;
    c.arrange(game);
    game.Add<ConsentManager>("Consent Manager");
    game.Step(10);
    // A flow that carried on or retried during the ten frames could log again, so exactly one
    // error shows that it stopped there.
    EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(game.log().Count(c.logged), 1);
    EXPECT_FALSE(game.consent().IsFormShowing());
  }
}

TEST(ConsentService, TheDebugRegionStandsInOnlyOnAListedTestDevice) {
  struct Case {
    std::vector<std::string> testDevices;
    ConsentStatus status;
  };
  for (const Case& c : {Case{{}, ConsentStatus::NotRequired}, Case{{"other"}, ConsentStatus::NotRequired},
                        Case{{"this-phone"}, ConsentStatus::Required}}) {
    FrontendTestWorld game;
    // The device's real region does not require consent, so a Required status can come from the
    // debug region alone.
    game.settings().consent.region = "Elsewhere";
    game.settings().consent.deviceId = "this-phone";
    engine::ConsentRequest request;
    request.debug.debugRegion = "EEA";
    request.debug.testDevices = c.testDevices;
    bool answered = false;
    // The callback receives an optional error, and an empty one means success. It runs during the
    // Step below, while `answered` is still in scope.
    game.consent().UpdateConsentInfo(
        request, [&answered](const engine::ConsentResult& error) { answered = !error.has_value(); });
    EXPECT_EQ(game.consent().consentStatus(), ConsentStatus::Unknown) << "the answer comes later";
    game.Step();
    EXPECT_TRUE(answered);
    EXPECT_EQ(game.consent().consentStatus(), c.status);
  }
}

}  // namespace
}  // namespace frontend_test
