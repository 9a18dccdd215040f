/*
 * Drives a rewarded ad from request to reward through the ad service's callbacks. ShowVideoAds
 * only asks for a load; the loaded callback does the showing, and both failure callbacks lead back
 * to ShowVideoAds, so a request keeps going through failures by itself. The subscriptions made in
 * OnBegin last until OnDestroyed, and retryAttempt carries the count of failed loads from one
 * callback to the next.
 */
#include "frontend/RewardedAdUnit.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "frontend/AdRetryDelay.h"
#include "frontend/ConfiguredAdUnit.h"

void RewardedAdUnit::OnLoaded() {
  if (adUnitId.empty()) {
    adUnitId = ConfiguredAdUnit(*this);
  }
}

void RewardedAdUnit::OnBegin() {
  engine::AdCallbacks& callbacks = world().System<engine::AdService>().rewardedCallbacks();
  // Each handler is registered under this component, the key by which OnDestroyed removes all
  // eight at once.
  callbacks.loaded.Add(this, &RewardedAdUnit::OnRewardedAdLoadedEvent);
  callbacks.loadFailed.Add(this, &RewardedAdUnit::OnRewardedAdLoadFailedEvent);
  callbacks.displayed.Add(this, &RewardedAdUnit::OnRewardedAdDisplayedEvent);
  callbacks.clicked.Add(this, &RewardedAdUnit::OnRewardedAdClickedEvent);
  callbacks.revenuePaid.Add(this, &RewardedAdUnit::OnRewardedAdRevenuePaidEvent);
  callbacks.hidden.Add(this, &RewardedAdUnit::OnRewardedAdHiddenEvent);
  callbacks.displayFailed.Add(this, &RewardedAdUnit::OnRewardedAdFailedToDisplayEvent);
  callbacks.rewardReceived.Add(this, &RewardedAdUnit::OnRewardedAdReceivedRewardEvent);
}

void RewardedAdUnit::OnDestroyed() {
  // The service's callbacks refer to this component, so they must go with it, or a later ad event
  // would call into a destroyed object.
  world().System<engine::AdService>().rewardedCallbacks().RemoveAll(this);
}

void RewardedAdUnit::ShowVideoAds() {
  world().System<engine::AdService>().LoadRewardedAd(adUnitId);
}

void RewardedAdUnit::OnRewardedAdLoadedEvent(const std::string& unitId, const engine::AdInfo& /*adInfo*/) {
  world().System<engine::AdService>().ShowRewardedAd(unitId);
  // A successful load ends the run of failures, so the next failed one counts as attempt 1 again.
  retryAttempt = 0;
}

void RewardedAdUnit::OnRewardedAdLoadFailedEvent(const std::string& /*unitId*/,
                                                 const engine::AdError& /*errorInfo*/) {
  // Counted before the delay is worked out: the first failure in a row passes 1 to AdRetryDelay,
  // the second passes 2.
  ++retryAttempt;
  CallLater([this] { ShowVideoAds(); }, AdRetryDelay(retryAttempt));
}

void RewardedAdUnit::OnRewardedAdFailedToDisplayEvent(const std::string& /*unitId*/,
                                                      const engine::AdError& /*errorInfo*/,
                                                      const engine::AdInfo& /*adInfo*/) {
  // Asks for a new load rather than showing again; retryAttempt stays as it is, since only failed
  // loads count towards the back-off.
  ShowVideoAds();
}

void RewardedAdUnit::OnRewardedAdReceivedRewardEvent(const std::string& /*unitId*/,
                                                     const engine::AdReward& /*reward*/,
                                                     const engine::AdInfo& /*adInfo*/) {
  RaiseReward();
}

void RewardedAdUnit::OnRewardedAdDisplayedEvent(const std::string& /*unitId*/,
                                                const engine::AdInfo& /*adInfo*/) {}

void RewardedAdUnit::OnRewardedAdClickedEvent(const std::string& /*unitId*/,
                                              const engine::AdInfo& /*adInfo*/) {}

void RewardedAdUnit::OnRewardedAdHiddenEvent(const std::string& /*unitId*/,
                                             const engine::AdInfo& /*adInfo*/) {}

void RewardedAdUnit::OnRewardedAdRevenuePaidEvent(const std::string& /*unitId*/,
                                                  const engine::AdInfo& /*adInfo*/) {}
