#pragma once

#include <vector>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Makes its toggles one choice: at most one on (exactly one unless `allowNone`). Toggles join
// when they become enabled with this group set, in that order, and leave when disabled.
class ToggleGroup final : public Component {
 public:
  static void Reflect(TypeBuilder<ToggleGroup>& type);

  [[nodiscard]] bool allowNone() const { return allowNone_; }
  void SetAllowNone(bool allow) { allowNone_ = allow; }

  [[nodiscard]] bool AnyTogglesOn() const;
  [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
  [[nodiscard]] std::vector<Toggle*> toggles() const;
  // Switches every toggle off (notifying those that change), also when switch-off is not allowed.
  void SetAllTogglesOff(bool notify = true);

  // Called by toggles.
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(const Toggle& toggle);
  // `toggle` has just been switched on: every other toggle goes off, in joining order.
  void NotifyToggleOn(const Toggle& toggle, bool notify);

  // Settles the content's initial states: the first toggle on when none is and one must be, only
  // the first of several that are on.
  void OnBegin() override;

 private:
  bool allowNone_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
