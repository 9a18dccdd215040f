#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
  type.Name("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = math::Clamp01(alpha);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* node = &object.transform(); node; node = node->parent()) {
    for (const CanvasGroup* group : node->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) {
        continue;
      }
      if (!group->interactable()) {
        return false;
      }
      if (group->ignoreParentGroups()) {
        return true;
      }
    }
  }
  return true;
}

}  // namespace engine
