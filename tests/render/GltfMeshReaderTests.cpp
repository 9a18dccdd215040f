/*
 * Checks that a glTF file turns into a mesh with its parts and skin, and that a bad one is refused
 * with a ContentError naming the file, the place and what was expected. The sound case reads a
 * small hinge fixture from disk. The broken cases take the same document as JSON, spoil one thing
 * and hand the text to the parser together with the fixture's folder, which is where its buffers
 * may come from. The last tests work on raw bytes: junk, a binary file cut short and one with its
 * lengths altered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/render/GltfMeshReader.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A two-joint hinge: "Base" at the origin and "Tip" a metre above it, and one triangle whose
// corners follow the tip, both (weights 0.25 + 0.25, to be normalised) and the base.
std::filesystem::path HingeFile() {
  return testing::TestWorld::Fixture("render") / "Hinge.gltf";
}

// Parsed from disk on every call, so a case that spoils its document leaves nothing behind for the
// next.
Json HingeDocument() {
  std::ifstream in(HingeFile());
  return Json::parse(in);
}

TEST(GltfMeshReaderTest, ReadsTrianglesMaterialAndSkinOfAFile) {
  // The first path is opened; the second is the name by which errors refer to the file.
  const Mesh mesh = GltfMeshReader::Read(HingeFile(), "meshes/Hinge.gltf");
  ASSERT_EQ(mesh.vertices.size(), 3u);
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(mesh.vertices[1].position, Vector3(-1, 1, 0));
  EXPECT_EQ(mesh.boundsMax(), Vector3(1, 1, 0));
  ASSERT_EQ(mesh.parts.size(), 1u);
  EXPECT_EQ(mesh.parts[0].indexCount, 3u);
  EXPECT_FLOAT_EQ(mesh.parts[0].baseColor.g, 0.2f);
  // Smoothness is one minus roughness, so a material that gives no roughness comes out at 0.
  EXPECT_EQ(mesh.parts[0].smoothness, 0.0f);  // glTF's roughness is 1 unless the material says

  ASSERT_TRUE(mesh.skin.has_value());
  ASSERT_EQ(mesh.skin->joints.size(), 2u);
  EXPECT_EQ(mesh.skin->joints[0].name, "Base");
  EXPECT_EQ(mesh.skin->joints[1].name, "Tip");
  // The inverse bind matrix undoes the joint's rest pose. The tip rests at (0, 1, 0), so the
  // translation column holds (0, -1, 0).
  EXPECT_EQ(Vector3(mesh.skin->joints[1].inverseBind[3]), Vector3(0, -1, 0));
  ASSERT_EQ(mesh.skin->vertices.size(), 3u);
  EXPECT_EQ(mesh.skin->vertices[0].joints.x, 1.0f);
  // The file's 0.25 and 0.25 add up to 0.5; dividing both by that sum gives weights that total 1.
  EXPECT_EQ(mesh.skin->vertices[1].weights, Vector4(0.5f, 0.5f, 0, 0));
}

TEST(GltfMeshReaderTest, ReadsMeshFilesThroughTheContentLoader) {
  const std::shared_ptr<Mesh> mesh = Mesh::Load(HingeFile(), "meshes/Hinge.gltf");
  EXPECT_TRUE(mesh->skin.has_value());
  try {
    (void)Mesh::Load(HingeFile().parent_path() / "Missing.glb", "meshes/Missing.glb");
    FAIL() << "a missing file loaded";
  } catch (const ContentError& error) {
    // The error carries the content name it was given and not the path on disk.
    EXPECT_EQ(error.file(), "meshes/Missing.glb");
  }
}

// One way to spoil the hinge document: `breakIt` edits a fresh copy in place, and the error that
// follows must contain both `where` and `what`.
struct BrokenCase {
  const char* name;
  std::function<void(Json&)> breakIt;
  const char* where;  // in the error's JSON path, or its text
  const char* what;
};

TEST(GltfMeshReaderTest, NamesTheFileThePlaceAndTheProblemOfABrokenFile) {
  const std::vector<BrokenCase> cases = {
      {"no triangles but lines", [](Json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; },
       "meshes[0].primitives[0].mode", "triangles"},
      {"no positions", [](Json& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
       "meshes[0].primitives[0].attributes", "POSITION"},
      {"normals of the wrong type", [](Json& d) { d["accessors"][1]["type"] = "VEC2"; }, "accessors[1].type",
       "VEC3"},
      {"more elements than the buffer holds", [](Json& d) { d["accessors"][3]["count"] = 4000; },
       "accessors[3]", "inside buffer view 3"},
      {"a view past its buffer", [](Json& d) { d["bufferViews"][5]["byteOffset"] = 200; }, "bufferViews[5]",
       "inside its buffer"},
      {"an index past the vertices", [](Json& d) { d["accessors"][4]["bufferView"] = 5; },
       "meshes[0].primitives[0].indices", "below 3"},
      {"a joint without a name", [](Json& d) { d["nodes"][1].erase("name"); }, "skins[0].joints[1]", "name"},
      {"fewer matrices than joints", [](Json& d) { d["accessors"][5]["count"] = 1; },
       "skins[0].inverseBindMatrices", "one matrix per joint"},
      {"a weight on a joint the skin lacks",
       [](Json& d) {
         d["skins"][0]["joints"] = {0};
         // Two matrices for the one remaining joint would be an error of their own. Without them,
         // what is left to find is vertex 0, whose weight is on joint 1.
         d["skins"][0].erase("inverseBindMatrices");
       },
       "WEIGHTS_0", "vertex 0"},
      {"a node its own ancestor", [](Json& d) { d["nodes"][2]["children"] = {2}; }, "children", "cycles"},
      {"a buffer outside the folder", [](Json& d) { d["buffers"][0]["uri"] = "../../CMakeLists.txt"; }, "",
       "outside the file's folder"},
      {"no scene",
       [](Json& d) {
         d.erase("scenes");
         // The default scene index goes as well, so no reference to a removed scene is left
         // behind.
         d.erase("scene");
       },
       "scenes", "scene"},
  };
  for (const BrokenCase& broken : cases) {
    Json document = HingeDocument();
    broken.breakIt(document);
    try {
      (void)GltfMeshReader::Parse(document.dump(), HingeFile().parent_path(), "meshes/Broken.gltf");
      // ADD_FAILURE notes the case and carries on, where FAIL would end the test and hide the
      // cases after it.
      ADD_FAILURE() << broken.name << ": read without an error";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), "meshes/Broken.gltf") << broken.name;
      // Path and text are searched as one string, since a place such as "WEIGHTS_0" may be named
      // in either.
      const std::string said = error.jsonPath() + " " + error.expected();
      EXPECT_NE(said.find(broken.where), std::string::npos) << broken.name << ": " << said;
      EXPECT_NE(said.find(broken.what), std::string::npos) << broken.name << ": " << said;
    }
  }
}

TEST(GltfMeshReaderTest, RefusesBytesThatAreNotGltf) {
  // "[1, 2]" is valid JSON, but an array where glTF needs an object, so parsing alone must not be
  // enough to accept it.
  for (const std::string bytes : {"", "{", "glTF\x02\0\0\0", "[1, 2]"}) {
    EXPECT_THROW((void)GltfMeshReader::Parse(bytes, ".", "meshes/Junk.glb"), ContentError) << bytes;
  }
}

// A binary file cut short anywhere, or with a byte of its header or chunk lengths changed, is
// refused with an error (run under the sanitizers, this also shows nothing is read out of bounds).
TEST(GltfMeshReaderTest, RefusesABinaryFileCutShortOrWithItsLengthsChanged) {
  const std::filesystem::path file =
      testing::TestWorld::DefaultContentRoot() / "meshes/characters/Jumper.glb";
  std::ifstream in(file, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that failed to open would give an empty string, and the loop below would then pass
  // without cutting anything.
  ASSERT_GT(whole.size(), 1000u);
  // The whole file must read cleanly first; otherwise the refusals below would prove nothing about
  // the cuts and changes.
  EXPECT_NO_THROW((void)GltfMeshReader::Parse(whole, file.parent_path(), "meshes/characters/Jumper.glb"));
  // Makes at most 97 cuts however large the file is. For 10000 bytes the step is 103 + 1 = 104, so
  // the cuts run from 0 to 9984. The + 1 keeps the step above zero, and the full length is never
  // tried.
  for (std::size_t length = 0; length < whole.size(); length += whole.size() / 97 + 1) {
    EXPECT_THROW((void)GltfMeshReader::Parse(whole.substr(0, length), ".", "meshes/Cut.glb"), ContentError)
        << length;
  }
  // In a binary glTF, bytes 8 to 11 hold the total length and 12 to 15 the first chunk's length,
  // lowest byte first.
  for (const std::size_t offset : {8u, 9u, 12u, 13u, 15u}) {
    std::string changed = whole;
    // Flipping one bit is sure to change the byte. In byte 8 it shifts the total length by 64, in
    // byte 15 the chunk length by 2^30.
    changed[offset] = static_cast<char>(changed[offset] ^ 0x40);
    EXPECT_THROW((void)GltfMeshReader::Parse(changed, ".", "meshes/Changed.glb"), ContentError) << offset;
  }
}

}  // namespace
}  // namespace engine
