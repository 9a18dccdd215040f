/*
 * Registers a smaller set of front-end components in a registry the caller supplies, so no world
 * is needed. The types in this chain are also in that of RegisterFrontend(), so a change to one
 * list may concern the other.
 */
#include "frontend/FrontendTypes.h"

#include "engine/content/TypeRegistry.h"
#include "frontend/AdsManager.h"
#include "frontend/CheckInternet.h"
#include "frontend/ConsentManager.h"
#include "frontend/InternetChecker.h"
#include "frontend/Interstitial.h"
#include "frontend/InterstitialAtButton.h"
#include "frontend/NextLevelReward.h"
#include "frontend/RewardAds.h"
#include "frontend/RewardedAd.h"

void RegisterFrontendTypes(engine::TypeRegistry& types) {
  types.Register<AdsManager>()
      .Register<Interstitial>()
      .Register<InterstitialAtButton>()
      .Register<RewardAds>()
      .Register<RewardedAd>()
      .Register<ConsentManager>()
      .Register<CheckInternet>()
      .Register<InternetChecker>()
      .Register<NextLevelReward>();
}
