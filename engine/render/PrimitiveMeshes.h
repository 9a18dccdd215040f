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
  // Built once per process and shared; never changes.
  [[nodiscard]] static std::shared_ptr<const Mesh> Get(PrimitiveShape shape);

  [[nodiscard]] static Mesh Box();
  [[nodiscard]] static Mesh Sphere(int segments = 32, int rings = 16);
  [[nodiscard]] static Mesh Capsule(int segments = 24, int capRings = 8);
  [[nodiscard]] static Mesh Cylinder(int segments = 24);
  [[nodiscard]] static Mesh Plane(int cells = 10);
};

}  // namespace engine
