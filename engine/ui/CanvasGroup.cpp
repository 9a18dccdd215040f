/*
 * Holds the settings of a UI branch and reports a layout change when one that affects the layout
 * really changes, or when the group is switched on or off. Whether widgets take input is not
 * reported but worked out on request.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
  type.Name("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksPointers", &CanvasGroup::blocksPointers_)
      .Field("ownGroupOnly", &CanvasGroup::ownGroupOnly_);
}

void CanvasGroup::SetAlpha(float alpha) {
  if (const float clamped = math::Clamp01(alpha); clamped != alpha_) {
    alpha_ = clamped;
    UiSystem::LayoutChanged(*this);
  }
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks != blocksPointers_) {
    blocksPointers_ = blocks;
    UiSystem::LayoutChanged(*this);
  }
}

void CanvasGroup::SetOwnGroupOnly(bool ignore) {
  if (ignore != ownGroupOnly_) {
    ownGroupOnly_ = ignore;
    UiSystem::LayoutChanged(*this);
  }
}

void CanvasGroup::OnEnabled() {
  UiSystem::LayoutChanged(*this);
}

void CanvasGroup::OnDisabled() {
  UiSystem::LayoutChanged(*this);
}

// Walks up from the object, nearest group first. `interactable` is tested before `ownGroupOnly`,
// so a group with both refusals still blocks, while an interactable one with `ownGroupOnly` ends
// the walk with true even under a blocking parent.
bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* node = &object.transform(); node; node = node->parent()) {
    for (const CanvasGroup* group : node->sceneObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) {
        continue;
      }
      if (!group->interactable()) {
        return false;
      }
      if (group->ownGroupOnly()) {
        return true;
      }
    }
  }
  return true;
}

}  // namespace engine
