#pragma once

#include "frontend/InterstitialAdUnit.h"

// Shows an interstitial advertisement of its own ad unit on request (ShowAds).
class Interstitial : public InterstitialAdUnit {
 public:
  static void Reflect(engine::TypeBuilder<Interstitial>& type);
};
