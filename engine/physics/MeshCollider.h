#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/StaticMeshData.h"

namespace engine {

// A triangle mesh in the object's space, for static geometry. On a body it moves with the body
// and pushes simulated bodies, but adds nothing to the body's own collisions or mass. Rays see a
// triangle only from its front (where cross(b - a, c - a) points); sweeps, overlaps and the
// simulation meet both sides.
class MeshCollider final : public Collider {
 public:
  static void Reflect(TypeBuilder<MeshCollider>& type);

  [[nodiscard]] const AssetRef<StaticMeshData>& mesh() const { return mesh_; }
  void SetMesh(AssetRef<StaticMeshData> mesh);
  // A mesh made in code; invalid data (see StaticMeshData::Validate) is logged and not used.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 protected:
  [[nodiscard]] Vector3 ShapeCenter() const override { return Vector3(0); }
  void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;

 private:
  AssetRef<StaticMeshData> mesh_;
};

}  // namespace engine
