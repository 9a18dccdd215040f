#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Font;

// What a graphic needs to turn itself into triangles this frame.
struct GraphicContext {
  Rect screenRect;              // pixels, origin bottom-left, y up
  float pixelScale = 1;         // screen pixels per canvas unit here (canvas scale times local scales), > 0
  Color color;                  // the graphic's colour with tint and the canvas groups' alpha applied
  Font* defaultFont = nullptr;  // for texts without a font of their own; nullptr when unavailable
};

}  // namespace engine
