#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vector3 position{0};  // metres, object space
  Vector3 normal{0, 1, 0};
  Vector2 uv{0};  // v = 0 at the bottom of the picture
};

// Triangles in object space, immutable once built and shared by every renderer that draws it.
// Winding: seen from outside, cross(b - a, c - a) points along the outward normal.
class Mesh {
 public:
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // The axis-aligned box around the vertices, in object space, as of the last RecalculateBounds.
  [[nodiscard]] const Vector3& boundsMin() const { return boundsMin_; }
  [[nodiscard]] const Vector3& boundsMax() const { return boundsMax_; }
  [[nodiscard]] Vector3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
  [[nodiscard]] Vector3 boundsExtents() const { return (boundsMax_ - boundsMin_) * 0.5f; }
  void RecalculateBounds();
  // Adds a triangle, reordering it when needed so that its winding agrees with `outward`.
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const Vector3& outward);

  // Reads a Wavefront OBJ file of content (see ObjMeshReader); throws ContentError on a bad file.
  static std::shared_ptr<Mesh> Load(const std::filesystem::path& file, const std::string& contentPath);

 private:
  Vector3 boundsMin_{0};
  Vector3 boundsMax_{0};
};

}  // namespace engine
