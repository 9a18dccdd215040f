/*
 * Loads and shows interstitials through the ad service's callbacks. ShowAds() only requests a
 * load; the loaded handler shows the ad, and the two failure handlers lead back to ShowAds(), one
 * after a delay and one at once. OnLoaded() settles the unit id those requests use, and the
 * handlers added in OnBegin() are removed in OnDestroyed().
 */
#include "frontend/InterstitialAdUnit.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "frontend/AdRetryDelay.h"
#include "frontend/ConfiguredAdUnit.h"

void InterstitialAdUnit::OnLoaded() {
  // An id set in content wins; the settings are asked only when it is empty.
  if (adUnitId.empty()) {
    adUnitId = ConfiguredAdUnit(*this);
  }
}

void InterstitialAdUnit::OnBegin() {
  engine::AdCallbacks& callbacks = world().System<engine::AdService>().interstitialCallbacks();
  callbacks.loaded.Add(this, &InterstitialAdUnit::OnInterstitialLoadedEvent);
  callbacks.loadFailed.Add(this, &InterstitialAdUnit::OnInterstitialLoadFailedEvent);
  callbacks.displayed.Add(this, &InterstitialAdUnit::OnInterstitialDisplayedEvent);
  callbacks.clicked.Add(this, &InterstitialAdUnit::OnInterstitialClickedEvent);
  callbacks.hidden.Add(this, &InterstitialAdUnit::OnInterstitialHiddenEvent);
  callbacks.displayFailed.Add(this, &InterstitialAdUnit::OnInterstitialAdFailedToDisplayEvent);
}

void InterstitialAdUnit::OnDestroyed() {
  // The callback lists belong to the service, which can outlive this component, so the handlers
  // must be gone before the component is.
  world().System<engine::AdService>().interstitialCallbacks().RemoveAll(this);
}

void InterstitialAdUnit::ShowAds() {
  world().System<engine::AdService>().LoadInterstitial(adUnitId);
}

void InterstitialAdUnit::OnInterstitialLoadedEvent(const std::string& unitId,
                                                   const engine::AdInfo& /*adInfo*/) {
  world().System<engine::AdService>().ShowInterstitial(unitId);
  // A successful load ends the run of failures, so the next failure waits only 2 seconds again.
  retryAttempt = 0;
}

void InterstitialAdUnit::OnInterstitialLoadFailedEvent(const std::string& /*unitId*/,
                                                       const engine::AdError& /*errorInfo*/) {
  // Counted before the delay is computed: the first failure passes 1 and waits 2 seconds, the
  // third passes 3 and waits 8. From the sixth on the wait stays at 64 while the counter keeps
  // growing.
  ++retryAttempt;
  CallLater([this] { ShowAds(); }, AdRetryDelay(retryAttempt));
}

void InterstitialAdUnit::OnInterstitialAdFailedToDisplayEvent(const std::string& /*unitId*/,
                                                              const engine::AdError& /*errorInfo*/,
                                                              const engine::AdInfo& /*adInfo*/) {
  // The load itself had succeeded, so this does not count as a failed load and retryAttempt is not
  // raised.
  ShowAds();
}

void InterstitialAdUnit::OnInterstitialDisplayedEvent(const std::string& /*unitId*/,
                                                      const engine::AdInfo& /*adInfo*/) {}

void InterstitialAdUnit::OnInterstitialClickedEvent(const std::string& /*unitId*/,
                                                    const engine::AdInfo& /*adInfo*/) {}

// Closing an ad does not load the next one; that waits for another ShowAds().
void InterstitialAdUnit::OnInterstitialHiddenEvent(const std::string& /*unitId*/,
                                                   const engine::AdInfo& /*adInfo*/) {}
