#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Appends triangles to a draw list. Takes positions in screen pixels with y up and texture
// coordinates with v up (0 at the bottom row), and writes them as the renderer wants them (y and
// v down). Consecutive triangles with the same texture share one command.
class UiGeometry {
 public:
  explicit UiGeometry(UiDrawList& list) : list_(list) {}

  // Texture of the triangles that follow; nullptr for plain white.
  void SetTexture(const UiTexture* texture) { texture_ = texture; }

  std::uint32_t AddVertex(const Vector2& position, const Vector2& uv, const Color& color);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles covering `rect`, textured with `uvRect` of the texture.
  void AddQuad(const Rect& rect, const Rect& uvRect, const Color& color);

 private:
  UiDrawCommand& CurrentCommand();

  UiDrawList& list_;
  const UiTexture* texture_ = nullptr;
};

}  // namespace engine
