#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
  type.Name("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksPointers", &CanvasGroup::blocksPointers_)
      .Field("ownGroupOnly", &CanvasGroup::ownGroupOnly_);
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = math::Clamp01(alpha);
}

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
