/*
 * Turns a triangle mesh asset into a Bullet shape for static geometry, with the scale baked into a
 * copy of the vertices. Both SetMesh overloads end in the one that stores the asset and reports
 * the shape change; the one taking raw arrays validates them first. CreateShape returns a shape
 * that owns its data, while AppendShapeTriangles adds the same scaled triangles to the caller's
 * lists.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConversions.h"

namespace engine {
namespace {

// Bullet's mesh shape only points at its triangles; this base keeps them alive, and comes first
// so that they exist before the shape is built from them.
struct MeshStorage {
  // Both arrays are copies, so the shape does not depend on the asset staying loaded.
  MeshStorage(const StaticMeshData& mesh, const Vector3& scale) : triangles(mesh.triangles()) {
    vertices.reserve(static_cast<int>(mesh.vertices().size()));
    for (const Vector3& vertex : mesh.vertices()) {
      vertices.push_back(bullet::ToBullet(vertex * scale));
    }
    btIndexedMesh part;
    part.m_numTriangles = mesh.triangleCount();
    // Bullet keeps this pointer and the vertex one without copying, so neither array may grow or
    // move from here on.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    part.m_numVertices = vertices.size();
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(&vertices[0]);
    // btVector3 carries a fourth, padding component, which the stride steps over. PHY_FLOAT fits
    // only while btScalar is single precision.
    part.m_vertexStride = static_cast<int>(sizeof(btVector3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(part, PHY_INTEGER);
  }

  btAlignedObjectArray<btVector3> vertices;
  std::vector<int> triangles;
  btTriangleIndexVertexArray array;
};

// Bases are destroyed in reverse order, so the mesh shape goes before the arrays it points at.
// Deleting through a btCollisionShape pointer frees both, as that destructor is virtual.
class OwningMeshShape final : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  OwningMeshShape(const StaticMeshData& mesh, const Vector3& scale)
      : MeshStorage(mesh, scale), btBvhTriangleMeshShape(&array, /*useQuantizedAabbCompression*/ true) {}
};

}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
  type.Name("MeshCollider").Inherits<Collider>().Field("mesh", &MeshCollider::mesh_);
}

void MeshCollider::SetMesh(AssetRef<StaticMeshData> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  // On a problem the mesh set before stays in use and no shape change is reported.
  if (const std::string problem = StaticMeshData::Validate(vertices, triangles); !problem.empty()) {
    Log::Error("MeshCollider on " + sceneObject().HierarchyPath() + ": the mesh is not used: " + problem,
               &sceneObject());
    return;
  }
  SetMesh(AssetRef<StaticMeshData>(
      std::make_shared<StaticMeshData>(std::move(vertices), std::move(triangles)), ""));
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
  // The storage takes the address of the first vertex and Bullet builds a tree over the triangles,
  // so a missing or empty mesh gives no shape instead.
  if (!mesh_ || mesh_->triangleCount() == 0) {
    return nullptr;
  }
  return std::make_unique<OwningMeshShape>(*mesh_, scale);
}

void MeshCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                        std::vector<int>& indices) const {
  if (!mesh_) {
    return;
  }
  // New indices are shifted past the vertices already listed: with 8 present, triangle 0, 1, 2 is
  // appended as 8, 9, 10.
  const int first = static_cast<int>(vertices.size());
  for (const Vector3& vertex : mesh_->vertices()) {
    vertices.push_back(vertex * scale);
  }
  for (const int index : mesh_->triangles()) {
    indices.push_back(first + index);
  }
}

}  // namespace engine
