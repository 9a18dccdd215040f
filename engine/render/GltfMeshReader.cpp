/*
 * Turns a glTF 2.0 document, JSON or binary, into a single Mesh. Read loads the bytes and Parse
 * lets tinygltf decode them, with file access going through the callbacks below. MeshBuilder then
 * walks the node tree of one scene, multiplying matrices on the way down, and appends the
 * vertices, indices and part of each primitive to the shared mesh_. A failed check throws
 * ContentError through Fail, so the caller gets a finished mesh or none.
 */
#include "engine/render/GltfMeshReader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <system_error>

#include <glm/gtc/type_ptr.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/render/Texture.h"

// The only place the reader's implementation (with its JSON and picture decoding) is compiled.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

namespace engine {
namespace {

constexpr int kTriangles = TINYGLTF_MODE_TRIANGLES;

std::string At(const std::string& array, std::size_t index) {
  return array + "[" + std::to_string(index) + "]";
}

// A buffer or picture the document names is read only from inside the file's own folder.
bool InsideFolder(const std::filesystem::path& candidate, const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(candidate, error);
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error) {
    return false;
  }
  // Paths are compared component by component, not as text: against the root /a/b, /a/bc/x.bin
  // differs at the second name and is outside. Matching the whole root means inside.
  const auto [end, rest] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  return end == root.end();
}

// `folder` is the root path that Parse registers as the callbacks' user data.
bool ReadFileInFolder(std::vector<unsigned char>* out, std::string* error, const std::string& path,
                      void* folder) {
  if (!InsideFolder(path, *static_cast<const std::filesystem::path*>(folder))) {
    *error = "refused to read " + path + ": outside the file's folder";
    return false;
  }
  return tinygltf::ReadWholeFile(out, error, path, nullptr);
}

bool RefuseWriting(std::string* error, const std::string& path, const std::vector<unsigned char>&, void*) {
  *error = "refused to write " + path;
  return false;
}

// Builds one Mesh out of a parsed document, naming the file and the JSON path in every error.
class MeshBuilder {
 public:
  // Both arguments are kept by reference, so they must outlive the builder.
  MeshBuilder(const tinygltf::Model& model, const std::string& fileName) : model_(model), file_(fileName) {}

  // Good for one call: mesh_ is moved out at the end, and the counters that go with it are not
  // reset.
  Mesh Build() {
    mesh_.name = file_;
    if (model_.scenes.empty()) {
      Fail("scenes", "at least one scene");
    }
    // tinygltf reports -1 when the document names no default scene, and the first scene is then
    // used.
    const auto sceneIndex = static_cast<std::size_t>(std::max(model_.defaultScene, 0));
    if (sceneIndex >= model_.scenes.size()) {
      Fail("scene", "the index of a scene");
    }
    const std::string scenePath = At("scenes", sceneIndex) + ".nodes";
    const std::vector<int>& roots = model_.scenes[sceneIndex].nodes;
    for (std::size_t i = 0; i < roots.size(); ++i) {
      AddNode(roots[i], Matrix4(1), At(scenePath, i));
    }
    if (mesh_.indices.empty()) {
      Fail("meshes", "a scene node holding a mesh with at least one triangle");
    }
    // Done last, when every vertex is in place.
    mesh_.RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  [[noreturn]] void Fail(const std::string& path, const std::string& expected) const {
    throw ContentError(file_, path, "expected " + expected);
  }

  template <class T>
  const T& Element(const std::vector<T>& array, int index, const std::string& path, const char* what) const {
    // tinygltf marks an absent reference with -1, so leaving out a required one is caught here as
    // well.
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
      Fail(path, std::string("the index of ") + what + " (0.." + std::to_string(array.size()) + ")");
    }
    return array[static_cast<std::size_t>(index)];
  }

  static Matrix4 LocalMatrix(const tinygltf::Node& node) {
    // A full matrix takes the place of the separate parts. glTF and glm both store matrices column
    // by column, so the sixteen values are copied in order.
    if (node.matrix.size() == 16) {
      Matrix4 matrix;
      std::transform(node.matrix.begin(), node.matrix.end(), glm::value_ptr(matrix),
                     [](double value) { return static_cast<float>(value); });
      return matrix;
    }
    // Built as translation * rotation * scale, so a point is scaled first, then turned, then
    // moved. Parts the node leaves out count as identity.
    Matrix4 matrix(1);
    if (node.translation.size() == 3) {
      matrix = glm::translate(matrix, Vector3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
      // glTF stores x, y, z, w while this constructor takes w first. Normalizing keeps an inexact
      // quaternion from adding scale.
      const Quaternion rotation(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
      matrix *= glm::mat4_cast(glm::normalize(rotation));
    }
    if (node.scale.size() == 3) {
      matrix = glm::scale(matrix, Vector3(node.scale[0], node.scale[1], node.scale[2]));
    }
    return matrix;
  }

  void AddNode(int index, const Matrix4& parentMatrix, const std::string& path) {
    const tinygltf::Node& node = Element(model_.nodes, index, path, "a node");
    // visiting_ holds only the chain of ancestors, since each node is erased on the way out. A
    // node reached again along another branch is therefore accepted and its mesh added again. Only
    // a loop fails, before the recursion could become endless.
    if (!visiting_.insert(index).second) {
      Fail(path, "a node tree without cycles (node " + std::to_string(index) + " is its own ancestor)");
    }
    const std::string nodePath = At("nodes", static_cast<std::size_t>(index));
    const Matrix4 world = parentMatrix * LocalMatrix(node);
    if (node.mesh >= 0) {
      AddMeshNode(node, world, nodePath);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      AddNode(node.children[i], world, At(nodePath + ".children", i));
    }
    visiting_.erase(index);
  }

  void AddMeshNode(const tinygltf::Node& node, const Matrix4& world, const std::string& nodePath) {
    const bool skinned = node.skin >= 0;
    // While the mesh is still empty, the node at hand sets the skin for the whole file, with -1
    // meaning rigid. Later nodes must match, because the skin's vertices run parallel to
    // mesh_.vertices and a rigid mesh in between would shift them.
    if (mesh_.indices.empty() && mesh_.vertices.empty()) {
      skinIndex_ = node.skin;
    } else if (node.skin != skinIndex_) {
      Fail(nodePath + ".skin", "the same skin as the file's other meshes (one skin, or rigid meshes only)");
    }
    if (skinned && !mesh_.skin) {
      ReadSkin(node.skin, nodePath + ".skin");
    }
    const tinygltf::Mesh& source = Element(model_.meshes, node.mesh, nodePath + ".mesh", "a mesh");
    const std::string meshPath = At("meshes", static_cast<std::size_t>(node.mesh));
    for (std::size_t i = 0; i < source.primitives.size(); ++i) {
      // glTF lets the joints alone place a skinned mesh and ignores the transform of its node, so
      // those vertices stay as stored. Rigid ones are baked into scene space.
      AddPrimitive(source.primitives[i], skinned ? Matrix4(1) : world, skinned,
                   At(meshPath + ".primitives", i));
    }
  }

  void ReadSkin(int index, const std::string& path) {
    const tinygltf::Skin& skin = Element(model_.skins, index, path, "a skin");
    const std::string skinPath = At("skins", static_cast<std::size_t>(index));
    if (skin.joints.empty() || skin.joints.size() > MeshSkin::kMaxJoints) {
      Fail(skinPath + ".joints", "1.." + std::to_string(MeshSkin::kMaxJoints) + " joints");
    }
    MeshSkin result;
    std::set<std::string> names;
    for (std::size_t i = 0; i < skin.joints.size(); ++i) {
      const std::string jointPath = At(skinPath + ".joints", i);
      const tinygltf::Node& joint = Element(model_.nodes, skin.joints[i], jointPath, "a node");
      // insert reports false for a name already taken, so duplicates fail together with empty
      // names.
      if (joint.name.empty() || !names.insert(joint.name).second) {
        Fail(jointPath, "a joint node with a name of its own (joints bind to bones by name)");
      }
      result.joints.push_back({joint.name, Matrix4(1)});
    }
    // Without this accessor the joints keep the identity matrices given above, which is glTF's
    // default.
    if (skin.inverseBindMatrices >= 0) {
      const std::vector<float> values =
          ReadFloats(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, skinPath + ".inverseBindMatrices");
      // Three joints need 48 floats, and joint i starts at float i * 16.
      if (values.size() != result.joints.size() * 16) {
        Fail(skinPath + ".inverseBindMatrices", "one matrix per joint");
      }
      for (std::size_t i = 0; i < result.joints.size(); ++i) {
        result.joints[i].inverseBind = glm::make_mat4(values.data() + i * 16);
      }
    }
    // Must be in place before any primitive is added, as AddSkinVertices reads the joint count
    // from it. Being set also tells AddMeshNode not to read the skin again.
    mesh_.skin = std::move(result);
  }

  void AddPrimitive(const tinygltf::Primitive& primitive, const Matrix4& placement, bool skinned,
                    const std::string& path) {
    if (primitive.mode != kTriangles) {
      Fail(path + ".mode", "triangles (4)");
    }
    const std::vector<float> positions = ReadAttribute(primitive, "POSITION", TINYGLTF_TYPE_VEC3, path);
    const std::size_t count = positions.size() / 3;
    const std::vector<float> normals = ReadAttribute(primitive, "NORMAL", TINYGLTF_TYPE_VEC3, path);
    if (normals.size() != positions.size()) {
      Fail(path + ".attributes.NORMAL", "one normal per position");
    }
    std::vector<float> uvs;
    if (primitive.attributes.count("TEXCOORD_0") != 0) {
      uvs = ReadAttribute(primitive, "TEXCOORD_0", TINYGLTF_TYPE_VEC2, path);
      if (uvs.size() != count * 2) {
        Fail(path + ".attributes.TEXCOORD_0", "one texture coordinate per position");
      }
    }
    // Taken before this primitive's vertices go in. Its indices count from zero, so with 24
    // vertices already present, index 2 becomes 26.
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale: scaling by (2,
    // 1, 1) turns the direction (1, 1, 0) into (0.5, 1, 0) before it is normalized.
    const glm::mat3 normalPlacement = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (std::size_t v = 0; v < count; ++v) {
      MeshVertex vertex;
      vertex.position =
          Vector3(placement * Vector4(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2], 1));
      vertex.normal =
          glm::normalize(normalPlacement * Vector3(normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]));
      if (!uvs.empty()) {
        vertex.uv = Vector2(uvs[v * 2], 1.0f - uvs[v * 2 + 1]);  // glTF's v = 0 is the top of the picture
      }
      mesh_.vertices.push_back(vertex);
    }
    if (skinned) {
      AddSkinVertices(primitive, count, path);
    }
    AddIndices(primitive, first, count, path);
    AddPart(primitive, path);
  }

  void AddSkinVertices(const tinygltf::Primitive& primitive, std::size_t count, const std::string& path) {
    const std::vector<float> joints = ReadAttribute(primitive, "JOINTS_0", TINYGLTF_TYPE_VEC4, path);
    const std::vector<float> weights = ReadAttribute(primitive, "WEIGHTS_0", TINYGLTF_TYPE_VEC4, path);
    if (joints.size() != count * 4 || weights.size() != count * 4) {
      Fail(path + ".attributes", "JOINTS_0 and WEIGHTS_0 for every position");
    }
    const auto jointCount = static_cast<float>(mesh_.skin->joints.size());
    for (std::size_t v = 0; v < count; ++v) {
      SkinVertex vertex;
      vertex.joints = glm::make_vec4(joints.data() + v * 4);
      vertex.weights = glm::make_vec4(weights.data() + v * 4);
      const float sum = vertex.weights.x + vertex.weights.y + vertex.weights.z + vertex.weights.w;
      // All four joint slots are checked, even those with zero weight.
      const bool jointsKnown = glm::all(glm::lessThan(vertex.joints, Vector4(jointCount)));
      // Written as a negation so that a NaN sum fails too. Ruling out tiny sums also protects the
      // division below.
      if (!(sum > 1e-6f) || glm::any(glm::lessThan(vertex.weights, Vector4(0))) || !jointsKnown) {
        Fail(path + ".attributes.WEIGHTS_0",
             "vertex " + std::to_string(v) + " weighted, not negatively, to joints of the skin");
      }
      // Scales the weights to add up to one: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0).
      vertex.weights /= sum;
      mesh_.skin->vertices.push_back(vertex);
    }
  }

  void AddIndices(const tinygltf::Primitive& primitive, std::uint32_t first, std::size_t count,
                  const std::string& path) {
    std::vector<float> indices;
    if (primitive.indices >= 0) {
      indices = ReadFloats(primitive.indices, TINYGLTF_TYPE_SCALAR, path + ".indices");
    } else {
      // A primitive without indices uses its vertices in order: six of them give 0..5, which is
      // two triangles.
      indices.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        indices[i] = static_cast<float>(i);
      }
    }
    if (indices.size() % 3 != 0) {
      Fail(path + ".indices", "three indices per triangle");
    }
    for (const float index : indices) {
      // The negated test also refuses NaN, which an accessor of floats can hold. With 24 vertices
      // the highest index allowed is 23.
      if (!(index >= 0) || static_cast<std::size_t>(index) >= count) {
        Fail(path + ".indices", "vertex indices below " + std::to_string(count));
      }
      mesh_.indices.push_back(first + static_cast<std::uint32_t>(index));
    }
  }

  // Must follow AddIndices, because the part is whatever was appended since the previous one.
  // After parts of 36 and 12 indices, the second has firstIndex 36 and indexCount 12, and
  // nextPartStart_ is 48.
  void AddPart(const tinygltf::Primitive& primitive, const std::string& path) {
    MeshPart part;
    part.indexCount = static_cast<std::uint32_t>(mesh_.indices.size()) - nextPartStart_;
    part.firstIndex = nextPartStart_;
    nextPartStart_ = static_cast<std::uint32_t>(mesh_.indices.size());
    if (primitive.material >= 0) {
      const tinygltf::Material& material =
          Element(model_.materials, primitive.material, path + ".material", "a material");
      const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
      if (factor.size() == 4) {
        part.baseColor = {static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                          static_cast<float>(factor[2]), static_cast<float>(factor[3])};
      }
      // Smoothness is the reverse of roughness: 0.3 becomes 0.7. Clamping first keeps the result
      // in 0..1.
      part.smoothness =
          static_cast<float>(1.0 - std::clamp(material.pbrMetallicRoughness.roughnessFactor, 0.0, 1.0));
      const int texture = material.pbrMetallicRoughness.baseColorTexture.index;
      // A negative index means the material has no base colour picture, and the part's texture is
      // left alone.
      if (texture >= 0) {
        const std::string materialPath = At("materials", static_cast<std::size_t>(primitive.material)) +
                                         ".pbrMetallicRoughness.baseColorTexture";
        part.texture =
            Picture(Element(model_.textures, texture, materialPath, "a texture").source, materialPath);
      }
    }
    mesh_.parts.push_back(std::move(part));
  }

  // Makes one Texture per image index and hands the same one out again, so parts that use the same
  // picture share its pixels.
  std::shared_ptr<Texture> Picture(int image, const std::string& path) {
    if (const auto found = pictures_.find(image); found != pictures_.end()) {
      return found->second;
    }
    const tinygltf::Image& source = Element(model_.images, image, path + ".source", "an image");
    // Negative sizes are raised to zero before the cast, which would otherwise turn them into huge
    // unsigned numbers.
    const std::size_t pixels = static_cast<std::size_t>(std::max(source.width, 0)) *
                               static_cast<std::size_t>(std::max(source.height, 0));
    // Four channels of one byte each are required, so a 2 x 2 picture must hold exactly 16 bytes.
    if (pixels == 0 || source.component != 4 || source.bits != 8 || source.image.size() != pixels * 4) {
      Fail(At("images", static_cast<std::size_t>(image)), "a readable picture of 8-bit channels");
    }
    auto texture = std::make_shared<Texture>();
    texture->width = source.width;
    texture->height = source.height;
    texture->pixels.assign(source.image.begin(), source.image.end());
    pictures_.emplace(image, texture);
    return texture;
  }

  std::vector<float> ReadAttribute(const tinygltf::Primitive& primitive, const std::string& name, int type,
                                   const std::string& path) const {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) {
      Fail(path + ".attributes", "a " + name + " attribute");
    }
    return ReadFloats(found->second, type, path + ".attributes." + name);
  }

  static double Component(const unsigned char* bytes, int componentType, bool normalized) {
    // The argument only picks the type to read. memcpy is used because the bytes need not be
    // aligned for that type.
    const auto read = [bytes](auto value) {
      std::memcpy(&value, bytes, sizeof value);
      return value;
    };
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return read(float{});
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Normalized integers map their full range to 0..1: a byte of 51 becomes 0.2. Others keep
        // their plain value, as joint numbers and indices need.
        return read(std::uint8_t{}) / (normalized ? 255.0 : 1.0);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return read(std::uint16_t{}) / (normalized ? 65535.0 : 1.0);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return read(std::uint32_t{});
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        // The signed range has one more step below zero: -128 / 127 is about -1.008, so it is cut
        // off at -1.
        return normalized ? std::max(read(std::int8_t{}) / 127.0, -1.0) : read(std::int8_t{});
      default:
        return normalized ? std::max(read(std::int16_t{}) / 32767.0, -1.0) : read(std::int16_t{});
    }
  }

  // Every component of an accessor's elements as floats, after checking that they lie inside
  // their buffer: a short or lying file is an error, never a read past the end.
  std::vector<float> ReadFloats(int index, int type, const std::string& path) const {
    const tinygltf::Accessor& accessor = Element(model_.accessors, index, path, "an accessor");
    const std::string accessorPath = At("accessors", static_cast<std::size_t>(index));
    // Callers split the flat result by a fixed number of components, so another element type would
    // be misread.
    if (accessor.type != type) {
      Fail(accessorPath + ".type", std::string("an accessor of ") + TypeName(type));
    }
    if (accessor.sparse.isSparse) {
      Fail(accessorPath + ".sparse", "a dense accessor");
    }
    const int componentBytes =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
    if (componentBytes <= 0 || components <= 0) {
      Fail(accessorPath + ".componentType", "a glTF component type");
    }
    const tinygltf::BufferView& view =
        Element(model_.bufferViews, accessor.bufferView, accessorPath + ".bufferView", "a buffer view");
    const std::string viewPath = At("bufferViews", static_cast<std::size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = Element(model_.buffers, view.buffer, viewPath + ".buffer", "a buffer");
    const std::size_t elementBytes =
        static_cast<std::size_t>(componentBytes) * static_cast<std::size_t>(components);
    // A stride of zero means the elements are tightly packed. elementBytes is positive by now, so
    // the stride is never zero in the division below.
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementBytes;
    // The length is compared with what remains after the offset instead of adding the two, as a
    // sum of huge values could wrap round and pass.
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset) {
      Fail(viewPath, "a view inside its buffer of " + std::to_string(buffer.data.size()) + " bytes");
    }
    const std::size_t available = view.byteLength;
    // The last element needs only its own bytes, not a full stride. In a view of 96 bytes with
    // 12-byte elements every 32 bytes, (96 - 12) / 32 = 2, so count - 1 may be 2 and three
    // elements fit. A count of zero skips the test, since count - 1 would wrap, and yields an
    // empty result.
    if (accessor.count > 0 &&
        (accessor.byteOffset > available || elementBytes > available - accessor.byteOffset ||
         accessor.count - 1 > (available - accessor.byteOffset - elementBytes) / stride)) {
      Fail(accessorPath, std::to_string(accessor.count) + " elements inside buffer view " +
                             std::to_string(accessor.bufferView));
    }
    std::vector<float> values;
    values.reserve(accessor.count * static_cast<std::size_t>(components));
    const unsigned char* start = buffer.data.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t element = 0; element < accessor.count; ++element) {
      for (int c = 0; c < components; ++c) {
        values.push_back(static_cast<float>(
            Component(start + element * stride + static_cast<std::size_t>(c * componentBytes),
                      accessor.componentType, accessor.normalized)));
      }
    }
    return values;
  }

  static const char* TypeName(int type) {
    switch (type) {
      case TINYGLTF_TYPE_SCALAR:
        return "SCALAR";
      case TINYGLTF_TYPE_VEC2:
        return "VEC2";
      case TINYGLTF_TYPE_VEC3:
        return "VEC3";
      case TINYGLTF_TYPE_VEC4:
        return "VEC4";
      // Matrices are the one other type that ReadFloats is asked for.
      default:
        return "MAT4";
    }
  }

  const tinygltf::Model& model_;
  const std::string& file_;
  Mesh mesh_;
  int skinIndex_ = -1;
  // End of the indices already assigned to a part.
  std::uint32_t nextPartStart_ = 0;
  std::set<int> visiting_;
  // Keyed by the image's index in the document.
  std::map<int, std::shared_ptr<Texture>> pictures_;
};

}  // namespace

// The file's own folder is passed on as the place where the buffers and pictures it names are
// looked up.
Mesh GltfMeshReader::Read(const std::filesystem::path& file, const std::string& contentPath) {
  return Parse(ReadContentFile(file, contentPath), file.parent_path(), contentPath);
}

Mesh GltfMeshReader::Parse(std::string_view bytes, const std::filesystem::path& folder,
                           const std::string& fileName) {
  // A bare file name has an empty parent path, which here means the current directory.
  std::filesystem::path root = folder.empty() ? std::filesystem::path(".") : folder;
  tinygltf::TinyGLTF loader;
  // The loader gets the address of root, so root has to stay alive and unchanged until loading is
  // done.
  loader.SetFsCallbacks(
      {&tinygltf::FileExists, &tinygltf::ExpandFilePath, &ReadFileInFolder, &RefuseWriting, &root});
  tinygltf::Model model;
  std::string error;
  std::string warning;
  const auto length = static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
  // Binary glTF starts with these four letters. Input shorter than that gives a shorter piece and
  // is treated as JSON.
  const bool binary = bytes.substr(0, 4) == "glTF";
  const bool loaded =
      binary ? loader.LoadBinaryFromMemory(&model, &error, &warning,
                                           reinterpret_cast<const unsigned char*>(bytes.data()), length,
                                           root.string())
             : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), length, root.string());
  if (!loaded) {
    // Trims trailing blanks and line ends. If nothing else is there, npos + 1 wraps to 0 and the
    // whole text goes, so the message falls back to "unreadable".
    error.erase(error.find_last_not_of(" \n") + 1);
    throw ContentError(fileName, "",
                       "expected a glTF 2.0 " + std::string(binary ? "binary" : "JSON") +
                           " file: " + (error.empty() ? "unreadable" : error));
  }
  return MeshBuilder(model, fileName).Build();
}

}  // namespace engine
