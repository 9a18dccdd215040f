#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vector3 position{0};  // metres, object space
  Vector3 normal{0, 1, 0};
  Vector2 uv{0};  // v = 0 at the bottom of the picture
};

struct Texture;

// The joints moving one vertex of a skinned mesh: indices into MeshSkin::joints, and weights that
// sum to 1 (unused slots weigh 0).
struct SkinVertex {
  Vector4 joints{0};
  Vector4 weights{1, 0, 0, 0};
};

// A joint of a skin: the bone it follows, by name, and the matrix from mesh space to the joint's
// space in the pose the mesh was modelled in.
struct SkinJoint {
  std::string name;
  Matrix4 inverseBind{1};
};

// What makes a mesh deformable: each vertex moves with the joints it is weighted to.
struct MeshSkin {
  static constexpr std::size_t kMaxJoints = 32;  // the shaders' joint array

  std::vector<SkinJoint> joints;     // <= kMaxJoints
  std::vector<SkinVertex> vertices;  // one per mesh vertex
};

// A run of triangles with its own base colour (and picture), as a mesh file's material gives it.
struct MeshPart {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Color baseColor;
  std::optional<float> smoothness;   // 0..1; none: the renderer's material's
  std::shared_ptr<Texture> texture;  // none: the renderer's material's picture
};

// Triangles in object space, immutable once built and shared by every renderer that draws it.
// Winding: seen from outside, cross(b - a, c - a) points along the outward normal.
class Mesh {
 public:
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<MeshPart> parts;         // none: the whole mesh is one part in the renderer's colour
  std::optional<MeshSkin> skin;

  // The axis-aligned box around the vertices, in object space, as of the last RecalculateBounds.
  [[nodiscard]] const Vector3& boundsMin() const { return boundsMin_; }
  [[nodiscard]] const Vector3& boundsMax() const { return boundsMax_; }
  [[nodiscard]] Vector3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
  [[nodiscard]] Vector3 boundsExtents() const { return (boundsMax_ - boundsMin_) * 0.5f; }
  void RecalculateBounds();
  // Each vertex's part colour when the parts differ in nothing drawn once a vertex but their
  // colour (no picture of their own, opaque, no vertex in two parts of different colours), so
  // that the mesh can be drawn in one call instead of one a part; empty for one part or none.
  [[nodiscard]] std::vector<Color> PartColorsByVertex() const;
  // Adds a triangle, reordering it when needed so that its winding agrees with `outward`.
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const Vector3& outward);

  // Reads a Wavefront OBJ file (see ObjMeshReader) or a glTF file, ".gltf" or ".glb" (see
  // GltfMeshReader), of content; throws ContentError on a bad file.
  static std::shared_ptr<Mesh> Load(const std::filesystem::path& file, const std::string& contentPath);

 private:
  Vector3 boundsMin_{0};
  Vector3 boundsMax_{0};
};

}  // namespace engine
