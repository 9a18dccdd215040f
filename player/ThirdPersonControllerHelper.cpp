/*
 * Reads an item's icon and name through component interfaces, and logs the failed casts of
 * Schedule. An item without the matching component gives an empty result instead of an error.
 */
#include "player/ThirdPersonControllerHelper.h"

#include "engine/core/Log.h"
#include "player/IItemImage.h"
#include "player/IItemName.h"

namespace Varnhold::ThirdPersonController {

engine::AssetRef<engine::Sprite> ThirdPersonControllerHelper::GetItemImage(const engine::SceneObject& item) {
  const IItemImage* image = item.GetComponent<IItemImage>();
  return image ? image->GetItemImage() : engine::AssetRef<engine::Sprite>();
}

std::optional<std::string> ThirdPersonControllerHelper::GetItemName(const engine::SceneObject& item) {
  const IItemName* name = item.GetComponent<IItemName>();
  // Having no name component gives nullopt, which callers can tell apart from an empty name.
  return name ? std::optional<std::string>(name->GetItemName()) : std::nullopt;
}

void ThirdPersonControllerHelper::ReportNotAState(const std::exception& failure) {
  engine::Log::Warning(std::string("ThirdPersonControllerHelper.Schedule: the object is not a state: ") +
                       failure.what());
}

}  // namespace Varnhold::ThirdPersonController
