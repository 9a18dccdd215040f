#pragma once

#include <string>

#include "engine/core/StaticEvent.h"
#include "engine/platform/ServiceSettings.h"

namespace engine {

// What the advertising service tells of one ad in its callbacks.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName = "House";  // house ads are the only network here
  std::string creative;               // the house ad's caption
  double revenue = 0;                 // house ads earn nothing
};

// Why a load or a display failed: a code (AdService::kError...) and words.
struct AdError {
  int code = 0;
  std::string message;
};

// What a rewarded ad grants when watched to the end.
struct AdReward {
  std::string label;
  int amount = 0;
};

// One ad put on screen, and what the player did with it.
struct AdImpression {
  double realTime = 0;  // unscaled seconds since the start of the run
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string creative;
  bool clicked = false;
  bool rewarded = false;
  bool closed = false;
};

// The callback lists of one ad format. Listeners add and remove themselves (StaticEvent); a
// listener whose owner has been destroyed is skipped. Interstitials raise the first six.
struct AdCallbacks {
  StaticEvent<const std::string&, const AdInfo&> loaded;
  StaticEvent<const std::string&, const AdError&> loadFailed;
  StaticEvent<const std::string&, const AdInfo&> displayed;
  StaticEvent<const std::string&, const AdError&, const AdInfo&> displayFailed;
  StaticEvent<const std::string&, const AdInfo&> clicked;
  StaticEvent<const std::string&, const AdInfo&> hidden;
  StaticEvent<const std::string&, const AdInfo&> revenuePaid;
  StaticEvent<const std::string&, const AdReward&, const AdInfo&> rewardReceived;

  // Removes every listener of `owner` from every list.
  void RemoveAll(const void* owner);
};

}  // namespace engine
