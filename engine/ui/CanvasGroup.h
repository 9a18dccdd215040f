#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Settings for a whole branch of the UI: its opacity (multiplied with the groups above it) and
// whether its widgets take input and pointer hits. A disabled group has no effect.
class CanvasGroup final : public Component {
 public:
  static void Reflect(TypeBuilder<CanvasGroup>& type);

  [[nodiscard]] float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1
  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  [[nodiscard]] bool blocksPointers() const { return blocksPointers_; }
  void SetBlocksRaycasts(bool blocks);
  [[nodiscard]] bool ownGroupOnly() const { return ownGroupOnly_; }
  void SetOwnGroupOnly(bool ignore);

  // Whether the groups on `object` and its ancestors let its widgets take input.
  [[nodiscard]] static bool AllowsInteraction(const SceneObject& object);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float alpha_ = 1;  // 0..1
  bool interactable_ = true;
  bool blocksPointers_ = true;
  bool ownGroupOnly_ = false;  // this group's settings replace those of the groups above
};

}  // namespace engine
