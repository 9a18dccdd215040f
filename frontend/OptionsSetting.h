#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

// Keeps the options screen's choices in the store: the graphics quality as "Toggel" (0 high,
// 1 medium, 2 low), and the post-processing, frame-rate and shadow switches as "PP", "FPS" and
// "ST" (1 = off, anything else = on). It restores the toggles once at creation, which notifies
// their bound handlers where a state changes; what those switches do is bound in content.
// Its object must be active from the scene's start for the stored choices to apply there.
class OptionsSetting : public engine::Component {
 public:
  engine::Ref<engine::Toggle> toggel1;  // high quality; its value-changed is bound to high
  engine::Ref<engine::Toggle> toggel2;  // medium quality, bound to medium
  engine::Ref<engine::Toggle> toggel3;  // low quality, bound to low
  engine::Ref<engine::Toggle> PostToggel;
  engine::Ref<engine::Toggle> ShadowToggle;
  engine::Ref<engine::Toggle> ShowFps;

  static void Reflect(engine::TypeBuilder<OptionsSetting>& type);

  // Each stores its choice under "Toggel", also when switched off; switched on, it sets the
  // engine's quality level (high 2, medium 1, low 0).
  void high(bool quality);
  void medium(bool quality);
  void low(bool quality);

  void OnBegin() override;
  // Stores the three switches' states, changed or not.
  void OnFrame() override;

 private:
  void RestoreQuality() const;
  void RestoreSwitches() const;
  void ChooseQuality(int storedChoice, bool switchedOn, int engineLevel) const;
};
