#pragma once

namespace engine {

class Assets;
class TypeRegistry;

// Makes every UI component type loadable from content by name.
void RegisterUiTypes(TypeRegistry& types);

// Lets Assets load pictures (Sprite: PNG, JPEG, TGA, BMP) and fonts (Font: TrueType) by path.
// Content fields naming them and the UI system do this themselves; code that loads a picture
// directly through Assets before either calls it first.
void RegisterUiAssetLoaders(Assets& assets);

}  // namespace engine
