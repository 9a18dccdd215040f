#include "engine/render/Mesh.h"

#include "engine/content/ContentFile.h"
#include "engine/render/GltfMeshReader.h"
#include "engine/render/ObjMeshReader.h"

namespace engine {

void Mesh::RecalculateBounds() {
  boundsMin_ = boundsMax_ = vertices.empty() ? Vector3(0) : vertices.front().position;
  for (const MeshVertex& vertex : vertices) {
    boundsMin_ = glm::min(boundsMin_, vertex.position);
    boundsMax_ = glm::max(boundsMax_, vertex.position);
  }
}

void Mesh::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                       const Vector3& outward) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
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
