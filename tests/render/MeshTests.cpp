#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/render/ObjMeshReader.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

Vector3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
  const Vector3& a = mesh.vertices[mesh.indices[triangle * 3]].position;
  const Vector3& b = mesh.vertices[mesh.indices[triangle * 3 + 1]].position;
  const Vector3& c = mesh.vertices[mesh.indices[triangle * 3 + 2]].position;
  return glm::cross(b - a, c - a);
}

Vector3 Centroid(const Mesh& mesh, std::size_t triangle) {
  Vector3 sum(0);
  for (int corner = 0; corner < 3; ++corner) {
    sum += mesh.vertices[mesh.indices[triangle * 3 + corner]].position;
  }
  return sum / 3.0f;
}

// Two triangles of their own vertices, a part each: red, then blue.
Mesh TwoColouredTriangles() {
  Mesh mesh;
  for (int t = 0; t < 2; ++t) {
    const Vector3 offset(static_cast<float>(t) * 2, 0, 0);
    mesh.AddTriangle({offset}, {offset + Vector3(1, 0, 0)}, {offset + Vector3(0, 1, 0)}, {0, 0, -1});
  }
  mesh.parts = {MeshPart{0, 3, {1, 0, 0, 1}, 0.2f, nullptr}, MeshPart{3, 3, {0, 0, 1, 1}, 0.9f, nullptr}};
  return mesh;
}

// What lets the lowest quality level draw a mesh in one call: only colours (and smoothness, which
// lighting once a vertex does not draw) tell the parts apart, and no vertex is in two of them.
TEST(MeshTest, PartColoursGoToTheVerticesOnlyWhenThePartsDifferInNothingElse) {
  const Mesh plain = TwoColouredTriangles();
  const std::vector<Color> colors = plain.PartColorsByVertex();
  ASSERT_EQ(colors.size(), 6u);
  EXPECT_EQ(colors[2], (Color{1, 0, 0, 1}));
  EXPECT_EQ(colors[3], (Color{0, 0, 1, 1}));

  struct Case {
    const char* what;
    void (*change)(Mesh&);
  };
  const Case cases[] = {
      {"one part", [](Mesh& mesh) { mesh.parts.pop_back(); }},
      {"no parts", [](Mesh& mesh) { mesh.parts.clear(); }},
      {"a part with a picture", [](Mesh& mesh) { mesh.parts[1].texture = std::make_shared<Texture>(); }},
      {"a see-through part", [](Mesh& mesh) { mesh.parts[0].baseColor.a = 0.5f; }},
      {"a vertex in parts of two colours", [](Mesh& mesh) { mesh.indices[3] = 0; }},
  };
  for (const Case& c : cases) {
    Mesh mesh = TwoColouredTriangles();
    c.change(mesh);
    EXPECT_TRUE(mesh.PartColorsByVertex().empty()) << c.what;
  }
  Mesh sameColour = TwoColouredTriangles();
  sameColour.parts[1].baseColor = sameColour.parts[0].baseColor;
  sameColour.indices[3] = 0;
  EXPECT_EQ(sameColour.PartColorsByVertex().size(), 6u) << "a vertex shared by parts of one colour";
}

// Back faces are culled: a triangle wound the wrong way is a hole in the picture.
TEST(PrimitiveMeshesTest, EveryShapeIsWoundOutwardWithOutwardNormals) {
  for (const auto& [shape, name] : EnumNames<PrimitiveShape>::kValues) {
    const Mesh& mesh = *PrimitiveMeshes::Get(shape);
    ASSERT_FALSE(mesh.indices.empty()) << name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    int wrong = 0;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
      const Vector3 normal = FaceNormal(mesh, t);
      if (glm::length(normal) < 1e-7f) {
        continue;  // the degenerate triangles at a sphere's poles
      }
      // The shapes are convex and centred on the origin (the plane faces up).
      const Vector3 outward = shape == PrimitiveShape::Plane ? math::kUp : Centroid(mesh, t);
      wrong += glm::dot(normal, outward) <= 0 ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << name;
    for (const MeshVertex& vertex : mesh.vertices) {
      EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-4f) << name;
    }
  }
}

TEST(PrimitiveMeshesTest, ShapesHaveTheSizesOfThePhysicsPrimitives) {
  struct Case {
    PrimitiveShape shape;
    Vector3 extents;
  };
  const Case cases[] = {{PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
                        {PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                        {PrimitiveShape::Capsule, {0.5f, 1, 0.5f}},
                        {PrimitiveShape::Cylinder, {0.5f, 1, 0.5f}},
                        {PrimitiveShape::Plane, {5, 0, 5}}};
  for (const Case& c : cases) {
    const Mesh& mesh = *PrimitiveMeshes::Get(c.shape);
    EXPECT_NEAR(glm::distance(mesh.boundsExtents(), c.extents), 0, 1e-3f) << static_cast<int>(c.shape);
    EXPECT_NEAR(glm::length(mesh.boundsCenter()), 0, 1e-3f) << static_cast<int>(c.shape);
  }
}

// How far inside the round shape's radius of 0.5 its outline runs at the deepest: the midpoints of
// the edges between two vertices on the same ring of that radius about the y axis (a sphere's
// equator, a capsule's or cylinder's side).
float DeepestChord(const Mesh& mesh) {
  const auto fromAxis = [](const Vector3& point) { return glm::length(Vector2(point.x, point.z)); };
  float deepest = 0;
  for (std::size_t corner = 0; corner < mesh.indices.size(); ++corner) {
    const Vector3& a = mesh.vertices[mesh.indices[corner]].position;
    const Vector3& b = mesh.vertices[mesh.indices[corner % 3 == 2 ? corner - 2 : corner + 1]].position;
    if (std::abs(fromAxis(a) - 0.5f) < 1e-4f && std::abs(fromAxis(b) - 0.5f) < 1e-4f &&
        std::abs(a.y - b.y) < 1e-4f) {
      deepest = std::max(deepest, 0.5f - fromAxis((a + b) * 0.5f));
    }
  }
  return deepest;
}

// From a far speck to a shape filling the picture, a round shape is drawn no coarser than its
// tolerance allows, coarser the smaller it is, and at some sizes coarser than whole.
TEST(PrimitiveMeshesTest, RoundShapesAreDrawnAsCoarseAsTheirSizeInThePictureAllows) {
  constexpr float kTolerance = 1;  // pixels
  for (const PrimitiveShape shape :
       {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder}) {
    const Mesh& whole = *PrimitiveMeshes::Get(shape);
    std::size_t previousTriangles = 0;
    int coarser = 0;
    for (float pixelsPerUnit = 1; pixelsPerUnit < 4000; pixelsPerUnit *= 1.25f) {
      const Mesh& drawn = PrimitiveMeshes::WithinPixels(whole, pixelsPerUnit, kTolerance);
      if (&drawn != &whole) {
        ++coarser;
        EXPECT_LE(DeepestChord(drawn) * pixelsPerUnit, kTolerance) << drawn.name << " at " << pixelsPerUnit;
        EXPECT_LT(drawn.indices.size(), whole.indices.size());
      }
      EXPECT_GE(drawn.indices.size(), previousTriangles) << drawn.name << " at " << pixelsPerUnit;
      previousTriangles = drawn.indices.size();
    }
    EXPECT_GT(coarser, 0) << whole.name;
    EXPECT_EQ(&PrimitiveMeshes::WithinPixels(whole, 4000, kTolerance), &whole) << whole.name;
    EXPECT_EQ(&PrimitiveMeshes::WithinPixels(whole, 1, 0), &whole) << "no tolerance: " << whole.name;
  }
  const Mesh& box = *PrimitiveMeshes::Get(PrimitiveShape::Box);
  EXPECT_EQ(&PrimitiveMeshes::WithinPixels(box, 1, kTolerance), &box);
  const Mesh copy = *PrimitiveMeshes::Get(PrimitiveShape::Sphere);
  EXPECT_EQ(&PrimitiveMeshes::WithinPixels(copy, 1, kTolerance), &copy)
      << "a mesh of content, not the built-in";
}

TEST(ObjMeshReaderTest, ReadsPolygonsAsTrianglesWithTheirCorners) {
  const Mesh mesh = ObjMeshReader::Read(
      "# a unit square facing up, then a triangle with its own normals\n"
      "o floor\n"
      "v 0 0 0\nv 0 0 1\nv 1 0 1\nv 1 0 0\n"
      "vt 0 0\nvt 0 1\nvt 1 1\nvt 1 0\n"
      "vn 0 0 -2\n"
      "f 1/1 2/2 3/3 4/4\n"
      "f -4//1 -3//1 -2//1\n",
      "square.obj");
  ASSERT_EQ(mesh.indices.size(), 9u);
  EXPECT_GT(glm::dot(FaceNormal(mesh, 0), math::kUp), 0);  // wound as written
  EXPECT_EQ(mesh.vertices[0].normal, math::kUp);           // no vn: the face's own normal
  EXPECT_EQ(mesh.vertices[2].uv, Vector2(1, 1));
  EXPECT_EQ(mesh.vertices[6].normal, Vector3(0, 0, -1));  // given normals are made unit length
  EXPECT_EQ(mesh.boundsMax(), Vector3(1, 0, 1));
}

TEST(ObjMeshReaderTest, MalformedFilesNameTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"v 0 0 0\nv 1 0 x\n", "line 2", "a number, found \"x\""},
      {"v 0 0\n", "line 1", "v with 3 to 4 numbers, found 2"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 4\n", "line 4", "within the 3 read so far, found 4"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 0\n", "line 4", "a position index"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/5 2 3\n", "line 4", "a texture coordinate index within the 0"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3", "at least 3 corners, found 2"},
      {"v 0 0 0\ncurv 1 2\n", "line 2", "found \"curv\""},
      {"v 0 0 0\n# nothing else\n", "", "at least one face"},
  };
  for (const Case& c : cases) {
    try {
      (void)ObjMeshReader::Read(c.text, "bad.obj");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), "bad.obj");
      EXPECT_EQ(error.jsonPath(), c.line) << c.text;
      EXPECT_NE(error.expected().find(c.expected), std::string::npos) << error.expected();
    }
  }
}

}  // namespace
}  // namespace engine
