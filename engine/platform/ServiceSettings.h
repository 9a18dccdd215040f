#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiAssetFieldTraits.h"

namespace engine {

class World;

// The two kinds of advertisement the local advertising service serves.
enum class AdFormat { Interstitial, Rewarded };

template <>
struct EnumNames<AdFormat> {
  static constexpr std::array<std::pair<AdFormat, const char*>, 2> kValues{{
      {AdFormat::Interstitial, "Interstitial"},
      {AdFormat::Rewarded, "Rewarded"},
  }};
};

// One advertisement of the game's own inventory: a picture of one of its levels or features and
// a line that sells it.
struct HouseAd {
  AssetRef<Sprite> picture;
  std::string caption;

  static void Reflect(TypeBuilder<HouseAd>& type);
};

// An ad unit the service knows: `name` is what game code asks for (its component's type name),
// `id` what the service calls it in callbacks.
struct AdUnit {
  std::string name;
  std::string id;
  AdFormat format = AdFormat::Interstitial;

  static void Reflect(TypeBuilder<AdUnit>& type);
};

// How the local advertising service behaves. Every outcome a real network can have is reachable
// from here: no fill (fillRate), slow loads (loadLatency), failed displays (displayFailureRate).
// Fill and display failures are spread evenly over requests (a rate of 0.5 fills every second
// load), so a run goes the same every time.
struct AdServiceSettings {
  std::string sdkKey;
  std::vector<AdUnit> adUnits;
  float initialisationLatency = 0.5f;  // seconds of real time, >= 0
  float loadLatency = 1.0f;            // seconds of real time, >= 0
  float fillRate = 1.0f;               // 0..1, share of loads that get an ad
  float displayFailureRate = 0.0f;     // 0..1, share of shows that fail to display
  float rewardedLength = 5.0f;         // seconds of real time the video runs before the reward, > 0
  std::string rewardLabel = "Reward";
  int rewardAmount = 1;
  std::string overlay = "templates/services/HouseAdOverlay.json";  // the ad's screen
  std::vector<HouseAd> houseAds;

  static void Reflect(TypeBuilder<AdServiceSettings>& type);
  // The unit game code calls `name`, or nullptr.
  [[nodiscard]] const AdUnit* FindUnitNamed(const std::string& name) const;
  [[nodiscard]] const AdUnit* FindUnit(AdFormat format, const std::string& id) const;
};

// How the local consent service behaves. Consent is required where the device's region is one of
// `regionsRequiringConsent`; a request's debug region stands in for it only on a listed test
// device. A non-empty error text makes that step fail with it, to try the game's error paths.
struct ConsentServiceSettings {
  std::string region = "EEA";
  std::vector<std::string> regionsRequiringConsent{"EEA", "UK", "CH"};
  std::string deviceId;
  bool formAvailable = true;
  std::string form = "templates/services/ConsentForm.json";  // the form's screen
  std::string infoUpdateError;
  std::string formLoadError;
  std::string formShowError;

  static void Reflect(TypeBuilder<ConsentServiceSettings>& type);
};

// The connectivity check's probe: a plain GET of `probeAddress`.
struct ConnectivitySettings {
  std::string probeAddress;
  float timeout = 30.0f;  // seconds of real time, 0..86400, 0 = no limit

  static void Reflect(TypeBuilder<ConnectivitySettings>& type);
};

// content/settings/services.json: {"ads": {...}, "consent": {...}, "connectivity": {...}}.
struct ServiceSettings {
  static constexpr const char* kPath = "settings/services.json";

  AdServiceSettings ads;
  ConsentServiceSettings consent;
  ConnectivitySettings connectivity;

  static void Reflect(TypeBuilder<ServiceSettings>& type);

  // Reads `document` strictly; throws ContentError naming `file`, the JSON path and what was
  // expected (unknown keys, wrong types, values out of range, unloadable pictures).
  [[nodiscard]] static ServiceSettings Read(World& world, const Json& document, const std::string& file);
};

}  // namespace engine
