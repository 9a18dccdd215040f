#pragma once

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Where a skinned mesh is this frame: its joints' matrices (mesh space to world, in the order of
// the mesh's skin) and a sphere around the bent mesh for culling.
struct SkinnedPose {
  std::vector<Matrix4> joints;
  Vector3 centre{0};
  float radius = 0;  // metres
};

// Base of everything that draws a mesh with a material. The shared material comes from content;
// material() gives this renderer its own instance the first time it is asked for, so that code
// can tint one object (a hit flash) every frame without touching the others.
class Renderer : public Component {
 public:
  AssetRef<Material> sharedMaterial;  // none draws with a plain white material
  bool castShadows = true;
  bool receiveShadows = true;

  static void Reflect(TypeBuilder<Renderer>& type);

  void OnEnabled() override;
  void OnDisabled() override;

  // This renderer's own material, copied from the shared one on first use.
  [[nodiscard]] Material& material();
  // What will be drawn: the own instance when there is one, else the shared material.
  [[nodiscard]] const Material& drawnMaterial() const;
  [[nodiscard]] bool hasMaterialInstance() const { return instance_ != nullptr; }

  // The mesh to draw this frame; nullptr draws nothing.
  [[nodiscard]] virtual const Mesh* drawnMesh() const = 0;
  // The mesh to draw this frame seen from `metres` away: drawnMesh() unless a lower-poly one
  // stands in for it at that distance. Same placement, bounds and (for a skin) joints.
  [[nodiscard]] virtual const Mesh* drawnMeshAt(float /*metres*/) const { return drawnMesh(); }
  // Where the mesh is drawn: object space to world space.
  [[nodiscard]] virtual Matrix4 drawMatrix() const;
  // The pose of a skinned mesh, which then replaces drawMatrix; nullptr for a rigid one. Valid
  // until the next call.
  [[nodiscard]] virtual const SkinnedPose* skinnedPose() const { return nullptr; }

 private:
  std::shared_ptr<Material> instance_;
};

}  // namespace engine
