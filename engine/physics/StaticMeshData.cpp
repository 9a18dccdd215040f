/*
 * Loads and checks triangle meshes for static collision. Loading parses the file, rejects unknown
 * keys, then reads the vertices before the triangles, because each index is checked against the
 * vertex count. Errors in content are thrown with the JSON pointer of the offending entry, whereas
 * meshes built in code go through Validate and fail with a plain message.
 */
#include "engine/physics/StaticMeshData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Keeps error messages short: text over 40 bytes becomes its first 37 plus three dots, 40 in all.
std::string Describe(const Json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::vector<Vector3> ReadVertices(const Json& document, const std::string& path) {
  // The key is tested before at(), which would otherwise throw the JSON library's own exception
  // instead of a ContentError with a pointer.
  if (!document.contains("vertices") || !document.at("vertices").is_array()) {
    throw ContentError(path, "/vertices", "an array of [x, y, z] positions");
  }
  const Json& list = document.at("vertices");
  std::vector<Vector3> vertices;
  vertices.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string where = "/vertices/" + std::to_string(i);
    if (!entry.is_array() || entry.size() != 3) {
      throw ContentError(path, where, "a position [x, y, z], found " + Describe(entry));
    }
    Vector3 vertex;
    for (int axis = 0; axis < 3; ++axis) {
      const Json& number = entry[static_cast<std::size_t>(axis)];
      // The type test must come first, since get<double>() throws on a string or an array. A bad y
      // in the fourth vertex is reported at /vertices/3/1.
      if (!number.is_number() || !std::isfinite(number.get<double>())) {
        throw ContentError(path, where + "/" + std::to_string(axis),
                           "a finite number, found " + Describe(number));
      }
      vertex[axis] = number.get<float>();
    }
    vertices.push_back(vertex);
  }
  return vertices;
}

std::vector<int> ReadTriangles(const Json& document, std::size_t vertexCount, const std::string& path) {
  if (!document.contains("triangles") || !document.at("triangles").is_array()) {
    throw ContentError(path, "/triangles", "an array of vertex indices, three per triangle");
  }
  const Json& list = document.at("triangles");
  // An empty list passes, so a mesh without triangles is valid.
  if (list.size() % 3 != 0) {
    throw ContentError(path, "/triangles",
                       "three indices per triangle, found " + std::to_string(list.size()) + " indices");
  }
  std::vector<int> triangles;
  triangles.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& index = list[i];
    // A number written as 2.0 is refused, because the library stores it as floating point. With 4
    // vertices the indices 0 to 3 pass and 4 fails.
    if (!index.is_number_integer() || index.get<long long>() < 0 ||
        index.get<long long>() >= static_cast<long long>(vertexCount)) {
      throw ContentError(path, "/triangles/" + std::to_string(i),
                         "a vertex index from 0 to " +
                             std::to_string(static_cast<long long>(vertexCount) - 1) + ", found " +
                             Describe(index));
    }
    triangles.push_back(index.get<int>());
  }
  return triangles;
}

}  // namespace

StaticMeshData::StaticMeshData(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {
  // The members are checked, not the parameters, which have been moved from by now. Throwing here
  // means no object with bad data comes to exist.
  if (std::string problem = Validate(vertices_, triangles_); !problem.empty()) {
    throw std::invalid_argument("StaticMeshData: " + problem);
  }
}

std::string StaticMeshData::Validate(const std::vector<Vector3>& vertices,
                                     const std::vector<int>& triangles) {
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "vertex " + std::to_string(i) + " is not finite";
    }
  }
  if (triangles.size() % 3 != 0) {
    return "three indices per triangle are needed, found " + std::to_string(triangles.size());
  }
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    // The negative test has to precede the cast, which would turn -1 into a huge unsigned value.
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
      return "index " + std::to_string(i) + " (" + std::to_string(triangles[i]) + ") is outside 0.." +
             std::to_string(static_cast<long long>(vertices.size()) - 1);
    }
  }
  return {};
}

std::shared_ptr<StaticMeshData> StaticMeshData::Load(const std::filesystem::path& file,
                                                     const std::string& path) {
  const Json document = ReadJsonFile(file, path);
  if (!document.is_object()) {
    throw ContentError(path, "",
                       "a mesh {\"vertices\": [...], \"triangles\": [...]}, found " + Describe(document));
  }
  // Runs before the readers so that a misspelt key is named itself: with \"triangle\" the error
  // points at /triangle, not at a missing /triangles.
  for (const auto& [key, value] : document.items()) {
    if (key != "vertices" && key != "triangles") {
      throw ContentError(path, "/" + key, "only the keys \"vertices\" and \"triangles\" in a mesh");
    }
  }
  std::vector<Vector3> vertices = ReadVertices(document, path);
  std::vector<int> triangles = ReadTriangles(document, vertices.size(), path);
  auto mesh = std::make_shared<StaticMeshData>();
  // The private members are filled directly, so Validate does not run on this path; the checks are
  // those of the two readers.
  mesh->vertices_ = std::move(vertices);
  mesh->triangles_ = std::move(triangles);
  return mesh;
}

}  // namespace engine
