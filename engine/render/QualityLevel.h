#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// What one of the quality levels (0 low, 1 medium, 2 high) costs the renderer. The defaults
// can be replaced from the "quality" section of the project settings:
//   "quality": {"levels": [{"name": "Low", "shadowResolution": 512, "msaaSamples": 0, ...}, ...]}
// where every key of a level is optional and falls back to the default of that level.
struct QualityLevel {
  std::string name;
  bool shadows = true;          // the sun casts shadows at this level (and the shadow switch is on)
  int shadowResolution = 2048;  // texels per side of the shadow map, 256..8192
  int shadowFilterTaps = 9;     // shadow map samples per pixel for soft shadows: 1, 4 or 9
  float shadowDistance = 40;    // metres from the camera that receive shadows, > 0
  int msaaSamples = 4;          // 0 (off), 2, 4 or 8
  float renderScale = 1;        // 0.25..2: the 3D picture's resolution relative to the window
  bool bloom = true;            // post-processing draws bloom at this level
  // The sun and the ambient light worked out once a vertex rather than once a pixel: the same on
  // flat faces, without highlights or shadows, and a fraction of the pixel work.
  bool vertexLighting = false;
  // Items whose bounding sphere spans fewer pixels of the 3D picture than this are left out: a
  // software rasteriser spends as much on a spent case two pixels wide as on a wall. 0 draws all.
  float smallestDrawnPixels = 0;
  // Built-in round shapes (sphere, capsule, cylinder) are drawn with as few segments as keep their
  // outline within this many pixels of the true curve: a tracer a few pixels wide needs 64
  // triangles, not 1,024. 0 draws them whole at any size.
  float roundOutlinePixels = 0;
  // The 3D pass hands what it has drawn to the driver (glFlush) every this many draw calls, so that
  // a software rasteriser shades the first part of the picture while the rest is still being set
  // up. 0 leaves it to the driver: a tiling GPU pays for every hand-over.
  int submitEveryDraws = 0;
  // What the distances at which drawers switch to their far meshes (`farDistance`) are multiplied
  // by: below 1 the lower-poly stand-ins come in nearer the camera; 0 draws them at every distance.
  float farDistanceScale = 1;

  static std::vector<QualityLevel> Defaults();
  // The levels of a "quality" section; throws ContentError (naming `file`) on a malformed one.
  static std::vector<QualityLevel> FromSection(const nlohmann::json& section, const std::string& file);
};

}  // namespace engine
