/*
 * Adds up frame time and moves the caption one step on whenever the sum passes `speed`.
 */
#include "frontend/Loading.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kDotCycle = 4;  // none, one, two, three dots
}

void Loading::Reflect(engine::TypeBuilder<Loading>& type) {
  type.Name("Loading")
      .Field("speed", &Loading::speed)
      .Field("time", &Loading::time)
      .Field("loadingText", &Loading::loadingText)
      .Field("dotCount", &Loading::dotCount);
}

void Loading::OnFrame() {
  time += world().clock().deltaTime();
  if (time > speed) {
    // Starting from zero rather than subtracting `speed` limits the caption to one change per
    // frame, however long the frame was.
    time = 0;
    UpdateText();
  }
}

void Loading::UpdateText() {
  // The count wraps after three: (2 + 1) % 4 gives 3, then (3 + 1) % 4 gives 0 and the bare word.
  dotCount = (dotCount + 1) % kDotCycle;
  loadingText = "LOADING" + std::string(static_cast<std::size_t>(dotCount), '.');
  if (engine::Text* text = sceneObject().GetComponent<engine::Text>()) {
    text->SetText(loadingText);
  }
}
