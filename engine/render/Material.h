#pragma once

#include <array>
#include <utility>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Where a material's texture coordinates come from.
enum class TextureMapping {
  MeshUv,  // the mesh's own uv, times `tiling`
  // Laid from the object's three axes by the size it is drawn at: each face takes the two axes
  // across it, so a 40 m floor and a 1 m crate of one material show texels of one size. `tiling`
  // counts repeats per metre. Made for boxes and other flat-faced meshes; curved ones smear
  // where a face turns from one axis to the next.
  Box,
};

template <>
struct EnumNames<TextureMapping> {
  static constexpr std::array<std::pair<TextureMapping, const char*>, 2> kValues{
      {{TextureMapping::MeshUv, "MeshUv"}, {TextureMapping::Box, "Box"}}};
};

// How a surface looks: a data asset ({"type": "Material", "fields": {...}}) shared by every
// renderer that names it. Renderers make their own instance (a copy) the first time code asks
// for their material, so per-object colour changes never leak into the shared one.
class Material : public DataAsset {
 public:
  Color color{1, 1, 1, 1};      // multiplies the texture; alpha is opacity when `transparent`
  Color emission{0, 0, 0, 1};   // light the surface gives off, added to the lit colour
  float emissionIntensity = 1;  // >= 0; above 1 the glow is bright enough to bloom
  float smoothness = 0.3f;      // 0..1: size and strength of the specular highlight
  AssetRef<Texture> texture;    // none = white
  TextureMapping mapping = TextureMapping::MeshUv;
  Vector2 tiling{1, 1};      // texture repeats per unit of uv (MeshUv) or per metre (Box)
  bool transparent = false;  // alpha-blended, drawn after opaque surfaces, casts no shadow
  bool unlit = false;        // colour as it is, no lighting or shadows
  // Content's wish that renderers sharing this material be drawn together; game code may read
  // it. Each renderer is still drawn on its own.
  bool instanced = false;

  static void Reflect(TypeBuilder<Material>& type);
};

}  // namespace engine
