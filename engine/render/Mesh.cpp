/*
 * Loads triangle meshes, appends triangles to them, and derives their bounding box and per-vertex
 * part colours from the stored arrays. Adding a triangle leaves the box as it was, so
 * RecalculateBounds has to run after the last change to the vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/content/ContentFile.h"
#include "engine/render/GltfMeshReader.h"
#include "engine/render/ObjMeshReader.h"

namespace engine {

void Mesh::RecalculateBounds() {
  // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from it;
  // an empty mesh gets a zero box.
  boundsMin_ = boundsMax_ = vertices.empty() ? Vector3(0) : vertices.front().position;
  for (const MeshVertex& vertex : vertices) {
    boundsMin_ = glm::min(boundsMin_, vertex.position);
    boundsMax_ = glm::max(boundsMax_, vertex.position);
  }
}

std::vector<Color> Mesh::PartColorsByVertex() const {
  const bool plain = std::all_of(parts.begin(), parts.end(),
                                 [](const MeshPart& part) { return !part.texture && part.baseColor.a >= 1; });
  if (parts.size() < 2 || !plain) {
    return {};
  }
  std::vector<Color> colors(vertices.size());
  std::vector<bool> coloured(vertices.size(), false);
  for (const MeshPart& part : parts) {
    // Added as size_t so a large first index plus count cannot wrap at 32 bits, then cut to the
    // indices present.
    const std::size_t end =
        std::min<std::size_t>(std::size_t{part.firstIndex} + part.indexCount, indices.size());
    for (std::size_t i = part.firstIndex; i < end; ++i) {
      const std::uint32_t vertex = indices[i];
      // A vertex shared by two parts is accepted while both have the same colour; one vertex can't
      // carry two.
      if (vertex >= vertices.size() || (coloured[vertex] && !(colors[vertex] == part.baseColor))) {
        return {};
      }
      colors[vertex] = part.baseColor;
      coloured[vertex] = true;
    }
  }
  return colors;
}

void Mesh::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                       const Vector3& outward) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  // A negative dot product means the winding faces away from `outward`; swapping b and c reverses
  // it.
  const bool flipped = glm::dot(glm::cross(b.position - a.position, c.position - a.position), outward) < 0;
  vertices.push_back(a);
  vertices.push_back(flipped ? c : b);
  vertices.push_back(flipped ? b : c);
  indices.insert(indices.end(), {first, first + 1, first + 2});
}

std::shared_ptr<Mesh> Mesh::Load(const std::filesystem::path& file, const std::string& contentPath) {
  if (const std::filesystem::path extension = file.extension(); extension == ".gltf" || extension == ".glb") {
    return std::make_shared<Mesh>(GltfMeshReader::Read(file, contentPath));
  }
  return std::make_shared<Mesh>(ObjMeshReader::Read(ReadContentFile(file, contentPath), contentPath));
}

}  // namespace engine
