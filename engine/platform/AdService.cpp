/*
 * Serves house ads as an ad network would, moving a slot for each format and ad unit through
 * loading, showing and closing. Load fixes a result and a finishing time, PollInput reports it
 * once real time gets there, and Show hands a ready slot to Display, which opens the overlay. The
 * overlay's events return through ClickAd, CloseAd and GrantReward, which act on the slot at
 * showing_ and the newest impression. Stages change before listeners are called, since a listener
 * may load or show again at once.
 */
#include "engine/platform/AdService.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceConfiguration.h"

namespace engine {
namespace {

// Whether the nth request (from 1) is among a share `rate` of requests spread evenly over the
// series: 0.5 picks every second one, 1 all, 0 none.
bool InEvenShare(float rate, std::uint64_t n) {
  // The running total n * rate is rounded up, and a request is picked when it raises that total.
  // At 0.25 the totals for requests 1 to 5 are 1, 1, 1, 1 and 2, so the 1st and 5th are picked.
  // With a rate above 0 the very first request is picked.
  return std::ceil(static_cast<double>(n) * rate) > std::ceil(static_cast<double>(n - 1) * rate);
}

std::string FormatName(AdFormat format) {
  return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

// Takes an int because Stage is private to AdService. The names follow the order of that enum, so
// the two must change together.
const char* StageName(int stage) {
  constexpr const char* kNames[] = {"idle", "loading", "ready", "showing"};
  return kNames[stage];
}

}  // namespace

void AdCallbacks::RemoveAll(const void* owner) {
  loaded.RemoveAll(owner);
  loadFailed.RemoveAll(owner);
  displayed.RemoveAll(owner);
  displayFailed.RemoveAll(owner);
  clicked.RemoveAll(owner);
  hidden.RemoveAll(owner);
  revenuePaid.RemoveAll(owner);
  rewardReceived.RemoveAll(owner);
}

AdService::AdService(World& world) : world_(world) {}

AdService::~AdService() = default;

// Only starts the wait, which FinishInitialising ends: begun at 10.0 with a latency of 0.5, it
// ends at the first poll from 10.5 on. Without a key neither flag is set, so a call after
// SetSdkKey can still succeed.
void AdService::Initialise() {
  if (initialising_ || initialised_) {
    return;
  }
  if (sdkKey_.empty()) {
    Log::Error("Ad service: no SDK key was set; the service stays uninitialised and every ad load fails");
    return;
  }
  initialising_ = true;
  initialisedAt_ = world_.clock().unscaledTime() +
                   world_.System<ServiceConfiguration>().settings().ads.initialisationLatency;
}

bool AdService::IsReady(AdFormat format, const std::string& adUnitId) const {
  const Slot* slot = FindSlot(format, adUnitId);
  return slot && slot->stage == Stage::Ready;
}

AdCallbacks& AdService::CallbacksOf(AdFormat format) {
  return format == AdFormat::Interstitial ? interstitialCallbacks_ : rewardedCallbacks_;
}

const AdService::Slot* AdService::FindSlot(AdFormat format, const std::string& adUnitId) const {
  for (const Slot& slot : slots_) {
    if (slot.format == format && slot.adUnitId == adUnitId) {
      return &slot;
    }
  }
  return nullptr;
}

// Slots are added here and never removed, so an index into slots_ stays good, while a pointer or
// reference may dangle once another slot is added.
AdService::Slot& AdService::SlotFor(AdFormat format, const std::string& adUnitId) {
  if (const Slot* found = FindSlot(format, adUnitId)) {
    return const_cast<Slot&>(*found);
  }
  Slot& slot = slots_.emplace_back();
  slot.format = format;
  slot.adUnitId = adUnitId;
  return slot;
}

std::optional<AdError> AdService::LoadFailure(AdFormat format, const std::string& adUnitId) {
  const AdServiceSettings& settings = world_.System<ServiceConfiguration>().settings().ads;
  if (!initialised_) {
    return AdError{kErrorNotInitialised, "the advertising service is not initialised"};
  }
  if (!settings.FindUnit(format, adUnitId)) {
    return AdError{kErrorUnknownAdUnit,
                   "no " + FormatName(format) + " ad unit '" + adUnitId + "' in " + ServiceSettings::kPath};
  }
  if (world_.System<Reachability>().internetReachability() == NetworkAccess::None) {
    return AdError{kErrorNoNetwork, "no network"};
  }
  // Only loads that pass the checks above are counted, so fillRate is a share of those: at 0.5 the
  // 1st and 3rd are filled and the 2nd is not.
  ++loadsRequested_;
  if (settings.houseAds.empty() || !InEvenShare(settings.fillRate, loadsRequested_)) {
    return AdError{kErrorNoFill, "no fill"};
  }
  return std::nullopt;
}

AdInfo AdService::InfoOf(const Slot& slot) const {
  const std::vector<HouseAd>& houseAds = world_.FindSystem<ServiceConfiguration>()->settings().ads.houseAds;
  AdInfo info;
  info.adUnitId = slot.adUnitId;
  info.format = slot.format;
  info.creative = slot.houseAd < houseAds.size() ? houseAds[slot.houseAd].caption : std::string();
  return info;
}

void AdService::Load(AdFormat format, const std::string& adUnitId) {
  Slot& slot = SlotFor(format, adUnitId);
  const double now = world_.clock().unscaledTime();
  switch (slot.stage) {
    case Stage::Loading:
      return;  // the running load will report
    case Stage::Showing:
      Log::Warning("Ad service: " + FormatName(format) + " " + adUnitId +
                   " is on screen; the load is ignored");
      return;
    case Stage::Ready:
      // Already loaded: the same ad is reported again.
      slot.stage = Stage::Loading;
      // Due at once, so the next FinishLoads reports it as loaded: failure is still empty from the
      // load that made the slot ready. Until then IsReady is false.
      slot.loadEnds = now;
      return;
    case Stage::Idle:
      break;
  }
  const AdServiceSettings& settings = world_.System<ServiceConfiguration>().settings().ads;
  // The outcome is settled now and told at loadEnds, so losing the network during the wait does
  // not change it.
  slot.failure = LoadFailure(format, adUnitId);
  if (!slot.failure) {
    // Filled loads take the house ads in turn: with 3 ads, indices 0, 1, 2, then 0 again.
    // LoadFailure has refused an empty list, so the divisor is not zero.
    slot.houseAd = static_cast<std::size_t>(adsServed_++ % settings.houseAds.size());
  }
  slot.stage = Stage::Loading;
  slot.loadEnds = now + settings.loadLatency;
}

void AdService::Show(AdFormat format, const std::string& adUnitId) {
  const Slot* found = FindSlot(format, adUnitId);
  if (found && found->stage == Stage::Showing) {
    return;  // every component of a format hears the loaded callback and asks for the same ad
  }
  if (!found || found->stage != Stage::Ready) {
    Log::Warning("Ad service: " + FormatName(format) + " " + adUnitId + " has not loaded; nothing is shown");
    return;
  }
  if (screen_) {
    Log::Warning("Ad service: another ad is on screen; " + FormatName(format) + " " + adUnitId +
                 " stays loaded");
    return;
  }
  Slot& slot = const_cast<Slot&>(*found);
  ++showsRequested_;
  if (InEvenShare(world_.System<ServiceConfiguration>().settings().ads.displayFailureRate, showsRequested_)) {
    // Idle before the callback, so that a listener can start a fresh load; a slot still ready
    // would only report the same ad again.
    slot.stage = Stage::Idle;
    const AdInfo info = InfoOf(slot);
    CallbacksOf(format).displayFailed.Raise(
        adUnitId, AdError{kErrorDisplayFailed, "the ad could not be displayed"}, info);
    return;
  }
  Display(slot);
}

void AdService::Display(Slot& slot) {
  const AdServiceSettings& settings = world_.System<ServiceConfiguration>().settings().ads;
  // Copied before any callback: a listener may load a new unit, and slots_ may then move and leave
  // `slot` dangling. showing_ is an index for the same reason.
  const AdInfo info = InfoOf(slot);
  const AdFormat format = slot.format;
  AdOverlay::Events events;
  events.clicked = [this] { ClickAd(); };
  events.closed = [this] { CloseAd(); };
  events.completed = [this] { GrantReward(); };
  Result<std::unique_ptr<AdOverlay>> opened =
      AdOverlay::Open(world_, settings, settings.houseAds[slot.houseAd], format, std::move(events));
  if (!opened) {
    Log::Error("Ad service: " + opened.error());
    slot.stage = Stage::Idle;
    CallbacksOf(format).displayFailed.Raise(info.adUnitId, AdError{kErrorDisplayFailed, opened.error()},
                                            info);
    return;
  }
  screen_ = std::move(opened).value();
  slot.stage = Stage::Showing;
  showing_ = static_cast<std::size_t>(&slot - slots_.data());
  // The ad covers the whole screen: the game behind it must not go on without the player.
  world_.clock().SetSuspended(true);
  AdImpression impression;
  impression.realTime = world_.clock().unscaledTime();
  impression.format = format;
  impression.adUnitId = info.adUnitId;
  impression.creative = info.creative;
  impressions_.push_back(impression);
  Log::Info("Ad impression: " + FormatName(format) + " " + info.adUnitId + " \"" + info.creative + "\"");
  CallbacksOf(format).displayed.Raise(info.adUnitId, info);
  if (format == AdFormat::Rewarded) {
    CallbacksOf(format).revenuePaid.Raise(info.adUnitId, info);
  }
}

void AdService::ClickAd() {
  if (!screen_) {
    return;
  }
  // Display adds an impression for each ad it opens, and one ad at most is open, so the last entry
  // belongs to the ad on screen.
  impressions_.back().clicked = true;
  const Slot& slot = slots_[showing_];
  const AdInfo info = InfoOf(slot);
  CallbacksOf(slot.format).clicked.Raise(info.adUnitId, info);
}

void AdService::CloseAd() {
  if (screen_) {
    EndShowing();
  }
}

// Runs when the overlay's countdown ends. The ad stays up and its slot stays in Showing until it
// is closed.
void AdService::GrantReward() {
  const AdServiceSettings& settings = world_.System<ServiceConfiguration>().settings().ads;
  impressions_.back().rewarded = true;
  const Slot& slot = slots_[showing_];
  const AdInfo info = InfoOf(slot);
  Log::Info("Ad service: rewarded " + info.adUnitId + " watched to the end");
  CallbacksOf(slot.format)
      .rewardReceived.Raise(info.adUnitId, AdReward{settings.rewardLabel, settings.rewardAmount}, info);
}

// Ends a showing for the close button and for an overlay that has vanished. Slot, screen and clock
// are released before `hidden` is raised, so a listener can reload this unit or show another ready
// ad straight away.
void AdService::EndShowing() {
  Slot& slot = slots_[showing_];
  slot.stage = Stage::Idle;
  impressions_.back().closed = true;
  // The screen goes at the next poll: this may run inside one of its own button's listeners.
  retired_ = std::move(screen_);
  world_.clock().SetSuspended(false);
  const AdInfo info = InfoOf(slot);
  CallbacksOf(slot.format).hidden.Raise(info.adUnitId, info);
}

void AdService::FinishInitialising() {
  if (!initialising_ || world_.clock().unscaledTime() < initialisedAt_) {
    return;
  }
  initialising_ = false;
  // Set before the event, so a listener that loads an ad is not refused as uninitialised.
  initialised_ = true;
  initialisationFinished_.Raise();
}

void AdService::FinishLoads() {
  const double now = world_.clock().unscaledTime();
  // Gathered before any listener runs, so a load begun by a listener waits for the next poll, even
  // with no latency. Gathered slots are still loading at their turn, because Load and Show leave
  // that stage alone.
  std::vector<std::size_t> finished;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].stage == Stage::Loading && slots_[i].loadEnds <= now) {
      finished.push_back(i);
    }
  }
  // Handlers may load or show again, which can add slots: each is looked up by index afresh.
  for (const std::size_t index : finished) {
    Slot& slot = slots_[index];
    const AdFormat format = slot.format;
    const std::string adUnitId = slot.adUnitId;
    if (const std::optional<AdError> failure = slot.failure) {
      slot.stage = Stage::Idle;
      CallbacksOf(format).loadFailed.Raise(adUnitId, *failure);
    } else {
      slot.stage = Stage::Ready;
      CallbacksOf(format).loaded.Raise(adUnitId, InfoOf(slot));
    }
  }
}

void AdService::PollInput() {
  retired_.reset();
  FinishInitialising();
  // An overlay destroyed from outside ends like a closed one; otherwise the clock would stay
  // suspended and later shows would be refused.
  if (screen_ && !screen_->IsOpen()) {
    EndShowing();
  } else if (screen_) {
    screen_->Advance(world_.clock().unscaledFrameTime());
  }
  FinishLoads();
}

nlohmann::json AdService::DescribeState() const {
  nlohmann::json units = nlohmann::json::array();
  for (const Slot& slot : slots_) {
    units.push_back({{"format", FormatName(slot.format)},
                     {"adUnitId", slot.adUnitId},
                     {"stage", StageName(static_cast<int>(slot.stage))}});
  }
  nlohmann::json impressions = nlohmann::json::array();
  for (const AdImpression& impression : impressions_) {
    impressions.push_back({{"realTime", impression.realTime},
                           {"format", FormatName(impression.format)},
                           {"adUnitId", impression.adUnitId},
                           {"creative", impression.creative},
                           {"clicked", impression.clicked},
                           {"rewarded", impression.rewarded},
                           {"closed", impression.closed}});
  }
  nlohmann::json state = {{"initialised", initialised_}, {"units", units}, {"impressions", impressions}};
  // showing_ keeps its old value after a close, so it is read only while screen_ is set.
  state["screen"] = screen_ ? nlohmann::json{{"adUnitId", slots_[showing_].adUnitId},
                                             {"remainingSeconds", screen_->remainingSeconds()}}
                            : nlohmann::json(nullptr);
  return state;
}

}  // namespace engine
