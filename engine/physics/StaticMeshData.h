#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The triangles of a static collision mesh: positions in the mesh's own space (metres) and three
// indices per triangle into them. Content form, loaded through Assets by path:
//   {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...]}
// Immutable once made; colliders share it by reference.
class StaticMeshData {
 public:
  StaticMeshData() = default;
  // Throws std::invalid_argument with what is wrong when the data fails Validate.
  StaticMeshData(std::vector<Vector3> vertices, std::vector<int> triangles);

  [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
  [[nodiscard]] int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  // Empty when the data makes a mesh (finite coordinates, indices in threes and in range), else
  // what is wrong, naming the first offending entry.
  [[nodiscard]] static std::string Validate(const std::vector<Vector3>& vertices,
                                            const std::vector<int>& triangles);

  // The Assets loader: reads `file`; throws ContentError naming `path`, the JSON pointer and what
  // was expected there.
  static std::shared_ptr<StaticMeshData> Load(const std::filesystem::path& file, const std::string& path);

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
