#pragma once

#include <string>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/platform/AdRecords.h"

// What Interstitial and InterstitialAtButton share: ShowAds() loads an interstitial for
// `adUnitId` and the loaded callback shows it (there is no separate show); a failed load is tried
// again after a back-off on the scaled clock; a failed display starts over at once. From creation
// to destruction the component hears every interstitial callback of the service, whichever ad
// unit it concerns.
class InterstitialAdUnit : public engine::Component {
 public:
  std::string adUnitId;  // empty in content: the unit of the services settings named after the class
  int retryAttempt = 0;  // consecutive failed loads since the last successful one

  void ShowAds();

  void OnInterstitialLoadedEvent(const std::string& unitId, const engine::AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& unitId, const engine::AdError& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& unitId, const engine::AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& unitId, const engine::AdError& errorInfo,
                                            const engine::AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& unitId, const engine::AdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& unitId, const engine::AdInfo& adInfo);

  void OnLoaded() override;
  void OnBegin() override;
  void OnDestroyed() override;

 protected:
  template <class T>
  static void ReflectUnit(engine::TypeBuilder<T>& type) {
    type.Field("adUnitId", &T::adUnitId)
        .Field("retryAttempt", &T::retryAttempt)
        .Operation("ShowAds", &T::ShowAds);
  }
};
