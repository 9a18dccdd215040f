#pragma once

#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The static mesh format for level geometry: a subset of Wavefront OBJ.
//   v x y z          positions (metres; y up, +z forward as everywhere in the engine)
//   vt u v           texture coordinates (v = 0 at the bottom of the picture)
//   vn x y z         normals
//   f a b c ...      faces of three or more corners, each "v", "v/vt", "v//vn" or "v/vt/vn";
//                    indices start at 1, negative ones count back from the last one read
// Faces are wound counter-clockwise seen from outside (right-hand rule). Corners without a
// normal get the face's own. Comments (#) and o, g, s, usemtl and mtllib lines are ignored.
class ObjMeshReader {
 public:
  // Throws ContentError naming `fileName`, the line ("line 12") and what was expected there.
  static Mesh Read(std::string_view text, const std::string& fileName);
};

}  // namespace engine
