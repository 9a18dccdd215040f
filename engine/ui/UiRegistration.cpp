/*
 * Registers the UI's component types with a world's type registry, and the Sprite and Font loaders
 * with its assets. RegisterUi does both; RegisterUiAssetLoaders does the loaders alone and is also
 * called by the UiSystem constructor, so it can run more than once on the same Assets.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

void RegisterUi(World& world) {
  RegisterUiAssetLoaders(AssetsOf(world));
  TypeRegistry& types = TypesOf(world);
  types.Register<UiRect>()
      .Register<Canvas>()
      .Register<CanvasScaling>()
      .Register<CanvasGroup>()
      .Register<Image>()
      .Register<Text>()
      .Register<Button>()
      .Register<Toggle>()
      .Register<ToggleGroup>()
      .Register<Slider>();
}

void RegisterUiAssetLoaders(Assets& assets) {
  assets.RegisterLoader<Sprite>(&Sprite::Load);
  assets.RegisterLoader<Font>(&Font::Load);
}

}  // namespace engine
