#pragma once

namespace engine {

class World;

// Makes the renderer's components loadable by name: Camera, FollowCamera, PanTiltAim,
// MeshDrawer, SkinnedMeshDrawer, Light, SceneLighting, PostProcessing, GraphicsOptions,
// ParticleSystem, and the Material asset; and mesh files (.obj) and pictures (.png, .jpg, .tga,
// .bmp) by path.
void RegisterRender(World& world);

}  // namespace engine
