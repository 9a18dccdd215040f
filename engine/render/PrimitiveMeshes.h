#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/content/FieldTraits.h"
#include "engine/render/Mesh.h"

namespace engine {

// The built-in shapes, sized like the physics primitives: a 1 m box, a sphere of 1 m diameter,
// a capsule and a cylinder 2 m tall with 0.5 m radius (all centred on the origin), and a 10 m
// square plane at y = 0 facing up.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::array<std::pair<PrimitiveShape, const char*>, 5> kValues{
      {{PrimitiveShape::Box, "Box"},
       {PrimitiveShape::Sphere, "Sphere"},
       {PrimitiveShape::Capsule, "Capsule"},
       {PrimitiveShape::Cylinder, "Cylinder"},
       {PrimitiveShape::Plane, "Plane"}}};
};

class PrimitiveMeshes {
 public:
  // Segments around the round shapes that Get() gives.
  static constexpr int kSphereSegments = 32;
  static constexpr int kCapsuleSegments = 24;
  static constexpr int kCylinderSegments = 24;

  // Built once per process and shared; never changes.
  [[nodiscard]] static std::shared_ptr<const Mesh> Get(PrimitiveShape shape);
  // What to draw for `mesh` where one unit of its object space spans `pixelsPerUnit` pixels: for
  // the sphere, capsule or cylinder of Get() the coarsest of its versions (a half and a quarter of
  // its segments) whose outline stays within `tolerancePixels` of the true curve; any other mesh
  // as it is. The versions are built once per process, like Get()'s.
  [[nodiscard]] static const Mesh& WithinPixels(const Mesh& mesh, float pixelsPerUnit, float tolerancePixels);

  [[nodiscard]] static Mesh Box();
  [[nodiscard]] static Mesh Sphere(int segments = kSphereSegments, int rings = kSphereSegments / 2);
  [[nodiscard]] static Mesh Capsule(int segments = kCapsuleSegments, int capRings = kCapsuleSegments / 3);
  [[nodiscard]] static Mesh Cylinder(int segments = kCylinderSegments);
  [[nodiscard]] static Mesh Plane(int cells = 10);
};

}  // namespace engine
