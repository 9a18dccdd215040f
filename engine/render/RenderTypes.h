#pragma once

namespace engine {

class Assets;
class TypeRegistry;

// Makes the renderer's components loadable by name: Camera, FollowCamera, PanTiltAim,
// MeshDrawer, SkinnedMeshDrawer, Light, SceneLighting, PostProcessing, GraphicsOptions,
// ParticleSystem, and the Material asset.
void RegisterRenderTypes(TypeRegistry& types);
// Lets content refer to mesh files (.obj) and pictures (.png, .jpg, .tga, .bmp) by path.
void RegisterRenderAssetLoaders(Assets& assets);

}  // namespace engine
