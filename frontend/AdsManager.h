#pragma once

#include <string>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// Initialises the advertising service once, at creation. Ads do not wait for consent: the two
// start independently.
class AdsManager : public engine::Component {
 public:
  std::string sdkKey;  // empty in content: the SDK key of the services settings

  static void Reflect(engine::TypeBuilder<AdsManager>& type);

  void InitialiseAdSdk();

  void OnLoaded() override;
  void OnBegin() override;

 private:
  // The game does not track the service's state.
  void OnAdServiceInitialised() {}
};
