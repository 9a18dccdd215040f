#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/StaticEvent.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdRecords.h"

namespace engine {

class World;

// The advertising mediation service, served locally: its inventory is the house ads of the
// services settings, shown on screen (AdOverlay) and counted like a network's. Game code reaches
// it as `world().System<AdService>()`; a phone build can put a real network behind this
// interface.
//
// Life of an ad unit: idle -> loading (Load*, for `loadLatency` of real time) -> ready (loaded
// callback) or idle (load-failed callback) -> showing (Show*, displayed callback) -> idle (hidden
// callback, after the close button). Show* of a unit that is not ready, or while another ad is on
// screen, does nothing but warn: only a loaded ad can be shown, once (asking again for the ad on
// screen is quietly ignored). A load fails when the
// service is not initialised, the unit is unknown, the device has no network, or the ad is not
// filled (fillRate). A rewarded ad raises reward-received only when its countdown runs out; closed
// earlier, it is hidden without a reward.
//
// While an ad is on screen the world's game clock is suspended (Clock::SetSuspended): loads,
// countdowns and fights behind it wait until it is closed.
//
// Callbacks are raised on the main thread, in the input step of the frame in which the load ends,
// or from the overlay's buttons. Every time here is real (unscaled) time, as an ad network's is:
// a paused game does not stop a load or a video.
class AdService : public WorldSystem {
 public:
  static constexpr int kErrorNoFill = 204;
  static constexpr int kErrorNotInitialised = -5;
  static constexpr int kErrorUnknownAdUnit = -6;
  static constexpr int kErrorNoNetwork = -1009;
  static constexpr int kErrorDisplayFailed = -23;

  explicit AdService(World& world);
  ~AdService() override;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  // Starts initialising; `initialisationFinished` is raised `initialisationLatency` later. Without
  // an SDK key initialisation fails with a logged error and loads keep failing.
  void Initialise();
  [[nodiscard]] bool initialised() const { return initialised_; }
  [[nodiscard]] StaticEvent<>& initialisationFinished() { return initialisationFinished_; }

  [[nodiscard]] AdCallbacks& interstitialCallbacks() { return interstitialCallbacks_; }
  [[nodiscard]] AdCallbacks& rewardedCallbacks() { return rewardedCallbacks_; }

  void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }
  void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }

  [[nodiscard]] bool IsReady(AdFormat format, const std::string& adUnitId) const;
  // The ad on screen, or nullptr.
  [[nodiscard]] const AdOverlay* screen() const { return screen_.get(); }
  [[nodiscard]] const std::vector<AdImpression>& impressions() const { return impressions_; }
  // What a state dump shows of the service.
  [[nodiscard]] nlohmann::json DescribeState() const;

  // The overlay's buttons, reachable for tests and tools as a player would press them.
  void ClickAd();
  void CloseAd();

  void PollInput() override;

 private:
  enum class Stage { Idle, Loading, Ready, Showing };
  struct Slot {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    Stage stage = Stage::Idle;
    double loadEnds = 0;             // real time at which a load reports
    std::optional<AdError> failure;  // how the running load ends, decided when it began
    std::size_t houseAd = 0;         // the ad served, an index into the settings' house ads
  };

  [[nodiscard]] AdCallbacks& CallbacksOf(AdFormat format);
  [[nodiscard]] Slot& SlotFor(AdFormat format, const std::string& adUnitId);
  [[nodiscard]] const Slot* FindSlot(AdFormat format, const std::string& adUnitId) const;
  [[nodiscard]] std::optional<AdError> LoadFailure(AdFormat format, const std::string& adUnitId);
  [[nodiscard]] AdInfo InfoOf(const Slot& slot) const;
  void Load(AdFormat format, const std::string& adUnitId);
  void Show(AdFormat format, const std::string& adUnitId);
  void Display(Slot& slot);
  void FinishInitialising();
  void FinishLoads();
  void GrantReward();
  void EndShowing();

  World& world_;
  std::string sdkKey_;
  bool initialising_ = false;
  bool initialised_ = false;
  double initialisedAt_ = 0;
  StaticEvent<> initialisationFinished_;
  AdCallbacks interstitialCallbacks_;
  AdCallbacks rewardedCallbacks_;
  std::vector<Slot> slots_;
  std::unique_ptr<AdOverlay> screen_;
  std::unique_ptr<AdOverlay> retired_;  // closed this frame, destroyed at the next poll
  std::size_t showing_ = 0;             // index of the slot on screen, while screen_ is set
  std::uint64_t loadsRequested_ = 0;
  std::uint64_t showsRequested_ = 0;
  std::uint64_t adsServed_ = 0;
  std::vector<AdImpression> impressions_;
};

}  // namespace engine
