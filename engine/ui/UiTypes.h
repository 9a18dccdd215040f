#pragma once

namespace engine {

class Assets;
class TypeRegistry;

// Makes every UI component type loadable from content by name.
void RegisterUiTypes(TypeRegistry& types);

// Lets content name pictures (Sprite: PNG, JPEG, TGA, BMP) and fonts (Font: TrueType) by path.
// The UI system does this when it is created; call it earlier when content loads before that.
void RegisterUiAssetLoaders(Assets& assets);

}  // namespace engine
