/*
 * Moves the options between the toggles and the key-value store. At the start the stored values
 * are put into the toggles. After that the two kinds of option go different ways: quality is
 * stored by its handlers when a toggle calls them, while the three switches are simply written
 * every frame. Toggles that are not set are skipped throughout, and their stored values stay
 * untouched.
 */
#include "frontend/OptionsSetting.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// These names are the link to values saved in earlier runs; changing one would leave the player's
// stored choice unread.
constexpr const char* kQualityKey = "Toggel";
constexpr const char* kPostProcessingKey = "PP";
constexpr const char* kFrameRateKey = "FPS";
constexpr const char* kShadowsKey = "ST";
constexpr int kSwitchedOff = 1;  // the stored value of a switch that is off

// The stored quality choices and the engine's quality levels run in opposite directions.
constexpr int kHighChoice = 0;
constexpr int kMediumChoice = 1;
constexpr int kLowChoice = 2;
constexpr int kHighLevel = 2;
constexpr int kMediumLevel = 1;
constexpr int kLowLevel = 0;

void SetIfPresent(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (toggle) {
    toggle->SetIsOn(on);
  }
}

// Writes 0 for on and 1 for off. A stored 5 is restored as on, and the next frame replaces it with
// 0.
void StoreSwitch(engine::KeyValueStore& store, const char* key, const engine::Ref<engine::Toggle>& toggle) {
  if (toggle) {
    store.SetInt(key, toggle->isOn() ? 0 : kSwitchedOff);
  }
}

}  // namespace

void OptionsSetting::Reflect(engine::TypeBuilder<OptionsSetting>& type) {
  type.Name("OptionsSetting")
      .Field("toggel1", &OptionsSetting::toggel1)
      .Field("toggel2", &OptionsSetting::toggel2)
      .Field("toggel3", &OptionsSetting::toggel3)
      .Field("PostToggel", &OptionsSetting::PostToggel)
      .Field("ShadowToggle", &OptionsSetting::ShadowToggle)
      .Field("ShowFps", &OptionsSetting::ShowFps)
      .Operation("high", &OptionsSetting::high)
      .Operation("medium", &OptionsSetting::medium)
      .Operation("low", &OptionsSetting::low);
}

// Restoring has to come before the first OnFrame, which would otherwise overwrite the stored
// switches with the states set in content.
void OptionsSetting::OnBegin() {
  RestoreQuality();
  RestoreSwitches();
}

void OptionsSetting::RestoreQuality() const {
  // Read into a local before any toggle is touched, because the handlers bound to the toggles
  // write this same key while the three calls below run.
  const int choice = world().System<engine::KeyValueStore>().GetInt(kQualityKey);
  if (choice < kHighChoice || choice > kLowChoice) {
    return;  // an unknown choice keeps the toggles as the content set them
  }
  SetIfPresent(toggel1, choice == kHighChoice);
  SetIfPresent(toggel2, choice == kMediumChoice);
  SetIfPresent(toggel3, choice == kLowChoice);
}

void OptionsSetting::RestoreSwitches() const {
  const engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  SetIfPresent(PostToggel, store.GetInt(kPostProcessingKey) != kSwitchedOff);
  SetIfPresent(ShowFps, store.GetInt(kFrameRateKey) != kSwitchedOff);
  SetIfPresent(ShadowToggle, store.GetInt(kShadowsKey) != kSwitchedOff);
}

// Polling the toggles means their own handlers need not know about the store.
void OptionsSetting::OnFrame() {
  engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  StoreSwitch(store, kPostProcessingKey, PostToggel);
  StoreSwitch(store, kFrameRateKey, ShowFps);
  StoreSwitch(store, kShadowsKey, ShadowToggle);
}

void OptionsSetting::high(bool quality) {
  ChooseQuality(kHighChoice, quality, kHighLevel);
}

void OptionsSetting::medium(bool quality) {
  ChooseQuality(kMediumChoice, quality, kMediumLevel);
}

void OptionsSetting::low(bool quality) {
  ChooseQuality(kLowChoice, quality, kLowLevel);
}

// Takes the choice in both numberings: high stores 0 but sets engine level 2, low stores 2 but
// sets level 0.
void OptionsSetting::ChooseQuality(int storedChoice, bool switchedOn, int engineLevel) const {
  world().System<engine::KeyValueStore>().SetInt(kQualityKey, storedChoice);
  // A toggle being switched off must not impose its level, or it could override that of the toggle
  // switched on in its place.
  if (switchedOn) {
    world().application().qualityLevel = engineLevel;
  }
}
