#pragma once
// What the UI hands the renderer each frame: triangles in screen pixels, already in drawing order.

#include <cstdint>
#include <vector>

namespace engine {

// A picture kept on the CPU side. The renderer uploads it and re-uploads when `version` changes;
// the owner bumps `version` whenever `pixels` change (for example when the glyph atlas grows).
struct UiTexture {
  int width = 0;                     // pixels, >= 0
  int height = 0;                    // pixels, >= 0
  std::vector<std::uint8_t> pixels;  // RGBA, 8 bits per channel, rows top to bottom, width*height*4
  std::uint64_t version = 1;         // changes whenever pixels change
};

struct UiVertex {
  float x = 0, y = 0;  // pixels, origin at the top-left of the screen, y down
  float u = 0, v = 0;  // texture coordinates 0..1, v = 0 at the top row of pixels
  std::uint8_t r = 255, g = 255, b = 255, a = 255;  // colour multiplied with the texture, straight alpha
};

// One draw call: `indexCount` indices starting at `firstIndex`, three per triangle.
struct UiDrawCommand {
  // Must stay alive until the frame is drawn; owned by the asset store, a font or the UI system.
  // nullptr means plain white (the vertex colour alone).
  const UiTexture* texture = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Rebuilt every frame; commands are drawn in order, later over earlier, with alpha blending and
// no depth test. Indices refer to `vertices` of this list. The UI system builds it during the late
// step of each frame (`UiSystem::DrawList()`); it stays valid until the next frame's late step.
struct UiDrawList {
  int screenWidth = 0;   // pixels the list was laid out for
  int screenHeight = 0;  // pixels
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine
