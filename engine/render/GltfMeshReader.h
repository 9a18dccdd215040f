#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// Meshes of glTF 2.0 files, ".gltf" (JSON, its buffers embedded or in files beside it) or ".glb".
//   - Every mesh the default scene's nodes hold becomes one Mesh: rigid ones placed by their
//     node's transform, skinned ones in the space of their skin's joints (glTF ignores a skinned
//     node's own transform), so a file holds rigid meshes or skinned ones, not both.
//   - Triangles only, with POSITION and NORMAL; TEXCOORD_0 optional; JOINTS_0 and WEIGHTS_0
//     (both or neither) on a skinned node.
//   - One MeshPart per primitive, in its material's base colour factor and base colour picture.
//   - At most one skin, of at most MeshSkin::kMaxJoints named, distinct joints and their inverse
//     bind matrices (identity when the file has none).
// Coordinates are taken as they stand: metres, y up, +z forward and +x to the engine's right.
// Buffers and pictures come from the file itself, data: URIs or files in its own folder.
class GltfMeshReader {
 public:
  // Throws ContentError naming `contentPath`, where in the file (a JSON path such as
  // "meshes[0].primitives[1].attributes.NORMAL") and what was expected there.
  static Mesh Read(const std::filesystem::path& file, const std::string& contentPath);
  // The same from bytes already read; files the document names are looked for in `folder`.
  static Mesh Parse(std::string_view bytes, const std::filesystem::path& folder, const std::string& fileName);
};

}  // namespace engine
