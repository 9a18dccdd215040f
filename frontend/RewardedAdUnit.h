#pragma once

#include <string>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/platform/AdRecords.h"

// What RewardAds and RewardedAd share: ShowVideoAds() loads a rewarded ad for `adUnitId` and the
// loaded callback shows it; a failed load is tried again after a back-off on the scaled clock; a
// failed display starts over at once; the reward, granted only for a video watched to the end,
// raises the class's editor-bound event. From creation to destruction the component hears every
// rewarded callback of the service, whichever ad unit it concerns.
class RewardedAdUnit : public engine::Component {
 public:
  std::string adUnitId;  // empty in content: the unit of the services settings named after the class
  int retryAttempt = 0;  // consecutive failed loads since the last successful one

  void ShowVideoAds();

  void OnRewardedAdLoadedEvent(const std::string& unitId, const engine::AdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& unitId, const engine::AdError& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& unitId, const engine::AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& unitId, const engine::AdError& errorInfo,
                                        const engine::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& unitId, const engine::AdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& unitId, const engine::AdInfo& adInfo);
  // The reward's label and amount are not used: what the event grants is the scene's business.
  void OnRewardedAdReceivedRewardEvent(const std::string& unitId, const engine::AdReward& reward,
                                       const engine::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& unitId, const engine::AdInfo& adInfo);

  void OnLoaded() override;
  void OnBegin() override;
  void OnDestroyed() override;

 protected:
  template <class T>
  static void ReflectUnit(engine::TypeBuilder<T>& type) {
    type.Field("adUnitId", &T::adUnitId)
        .Field("retryAttempt", &T::retryAttempt)
        .Operation("ShowVideoAds", &T::ShowVideoAds);
  }

  virtual void RaiseReward() = 0;
};
