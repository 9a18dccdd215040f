#pragma once

namespace engine {

class World;
class Assets;

// Makes every UI component type loadable from content by name, and pictures and fonts by path.
void RegisterUi(World& world);

// Lets Assets load pictures (Sprite: PNG, JPEG, TGA, BMP) and fonts (Font: TrueType) by path.
// Content fields naming them and the UI system do this themselves, so that content with pictures
// loads in every world, also one whose UI was never registered.
void RegisterUiAssetLoaders(Assets& assets);

}  // namespace engine
