/*
 * Picks the next widget for directional input by scoring the centres of the elements in the last
 * layout. Next filters the candidates and keeps the lowest score, using ScreenRect to drop those a
 * raycast at their centre does not reach.
 */
#include "engine/ui/SelectableNavigation.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// Sideways distance counts more than distance ahead, so that the next widget in a column wins
// over a nearer one off to the side.
constexpr float kSidewaysWeight = 2;

bool IsOnOrUnder(const SceneObject& object, const SceneObject& ancestor) {
  for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
    if (&node->sceneObject() == &ancestor) {
      return true;
    }
  }
  return false;
}

// `direction` must have length 1 for the projection to be a distance. Going right, an offset of
// (30, 40) scores 30 + 2 * 40 = 110 and loses to (100, 0) with 100. Anything level or behind gets
// infinity, which never beats the initial best score.
float Score(const Vector2& offset, const Vector2& direction) {
  const float ahead = glm::dot(offset, direction);
  if (ahead <= 0) {
    return std::numeric_limits<float>::infinity();
  }
  const Vector2 sideways = offset - ahead * direction;
  return ahead + kSidewaysWeight * glm::length(sideways);
}

}  // namespace

std::optional<Rect> SelectableNavigation::ScreenRect(const UiLayout& layout, const Selectable& selectable) {
  for (const UiElement& element : layout.elements()) {
    if (element.object != &selectable.sceneObject()) {
      continue;
    }
    const UiElement* top = layout.Raycast(element.screenRect.center());
    // A hit on a child, such as a label lying over its button, counts as reaching the widget.
    if (top != nullptr && IsOnOrUnder(*top->object, selectable.sceneObject())) {
      return element.screenRect;
    }
  }
  return std::nullopt;
}

Selectable* SelectableNavigation::Next(const UiLayout& layout, const Selectable* from,
                                       const Vector2& direction) {
  // A `from` that is covered or no longer laid out also leaves this empty, and `direction` is then
  // ignored.
  const std::optional<Rect> start = from ? ScreenRect(layout, *from) : std::nullopt;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const UiElement& element : layout.elements()) {
    Selectable* candidate = element.object->GetComponent<Selectable>();
    if (candidate == nullptr || candidate == from || !candidate->IsInteractable() ||
        !ScreenRect(layout, *candidate)) {
      continue;
    }
    const Vector2 centre = element.screenRect.center();
    // Without a start, the top-left corner of the screen is "before" everything.
    const float score = start ? Score(centre - start->center(), direction) : centre.x - centre.y;
    // Strictly less, so on equal scores the earlier element of the layout wins.
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

}  // namespace engine
