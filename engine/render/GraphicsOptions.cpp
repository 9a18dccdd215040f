/*
 * Forwards integer settings from content to the state they control, holding none itself. Shadows
 * and post-processing go to the world's RenderSystem, the development view to DebugDraw's static
 * switch, and the quality level to the application. For the on/off operations any nonzero value
 * means on.
 */
#include "engine/render/GraphicsOptions.h"

#include <algorithm>
#include "engine/content/TypeRegistry.h"

#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void GraphicsOptions::Reflect(TypeBuilder<GraphicsOptions>& type) {
  type.Name("GraphicsOptions")
      .Operation("SetShadows", &GraphicsOptions::SetShadows)
      .Operation("SetPostProcessing", &GraphicsOptions::SetPostProcessing)
      .Operation("SetDevelopmentView", &GraphicsOptions::SetDevelopmentView)
      .Operation("SetQualityLevel", &GraphicsOptions::SetQualityLevel);
}

void GraphicsOptions::SetShadows(int on) {
  world().System<RenderSystem>().SetShadowsEnabled(on != 0);
}

void GraphicsOptions::SetPostProcessing(int on) {
  world().System<RenderSystem>().SetPostProcessingEnabled(on != 0);
}

void GraphicsOptions::SetDevelopmentView(int on) {
  DebugDraw::SetEnabled(on != 0);
}

void GraphicsOptions::SetQualityLevel(int level) {
  // Clamped before storing: 5 becomes 2 and -1 becomes 0.
  world().application().qualityLevel = std::clamp(level, 0, 2);
}

}  // namespace engine
