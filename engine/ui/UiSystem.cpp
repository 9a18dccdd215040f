/*
 * Keeps a world's UI layout current, routes queued pointer changes through it and turns it into a
 * draw list. Changes to the screen size, canvases, components or transforms only set layoutStale_;
 * UpdateLayout does the work once pointer routing, the late step or drawing needs it, so many
 * changes cost one pass. Raycast reads the last layout as it stands, without refreshing it.
 */
#include "engine/ui/UiSystem.h"

#include <set>
#include <typeinfo>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {
  RegisterUiAssetLoaders(AssetsOf(world));
}

UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("UiSystem: screen size " + std::to_string(width) + "x" + std::to_string(height) +
               " refused; both sides must be at least 1 pixel");
    return;
  }
  if (width != screenWidth_ || height != screenHeight_) {
    screenWidth_ = width;
    screenHeight_ = height;
    layoutStale_ = true;
  }
}

Vector2 UiSystem::screenSize() const {
  return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void UiSystem::InjectPointer(const PointerChange& event) {
  queued_.push_back(event);
}

void UiSystem::SetDragThreshold(float pixels) {
  router_.SetDragThreshold(std::max(pixels, 0.0f));
}

const PointerEvent* UiSystem::PressedPointer(int pointerId) const {
  return router_.PressedPointer(pointerId);
}

void UiSystem::Add(Canvas& canvas) {
  canvases_.Add(canvas);
  layoutStale_ = true;
}

void UiSystem::Remove(Canvas& canvas) {
  canvases_.Remove(canvas);
  layoutStale_ = true;
}

void UiSystem::UpdateLayout() {
  if (!layoutStale_) {
    return;
  }
  // Cleared before the run, so that a change reported while it lays out marks the layout stale
  // again for the next call.
  layoutStale_ = false;
  ++layoutPasses_;
  layout_.Run(world_, canvases_.Live(), screenSize(), *this);
}

void UiSystem::LayoutChanged(const Component& component) {
  if (UiSystem* ui = component.world().FindSystem<UiSystem>()) {
    ui->layoutStale_ = true;
  }
}

void UiSystem::TransformMoved(Transform& /*transform*/) {
  layoutStale_ = true;
}

void UiSystem::ChildrenChanged(Transform& /*transform*/) {
  layoutStale_ = true;
}

SceneObject* UiSystem::Raycast(const Vector2& position) const {
  const UiElement* hit = layout_.Raycast(position);
  return hit ? hit->object : nullptr;
}

void UiSystem::PollInput() {
  if (queued_.empty()) {
    return;
  }
  // Handlers may queue more (or change the UI): each event sees the layout as the previous one left it.
  std::vector<PointerChange> events;
  // The swap empties queued_, so a change queued by a handler waits for the next PollInput and
  // cannot reallocate the vector being looped over.
  events.swap(queued_);
  for (const PointerChange& event : events) {
    UpdateLayout();
    router_.Dispatch(world_, layout_, event);
  }
}

void UiSystem::AfterOnLateFrame() {
  UpdateLayout();
}

const UiDrawList& UiSystem::DrawList() {
  // Later requests in the same frame get the list as it was built, even if the UI has changed
  // since.
  if (drawListFrame_ != world_.clock().frameCount()) {
    BuildDrawList();
  }
  return drawList_;
}

void UiSystem::BuildDrawList() {
  UpdateLayout();
  drawListFrame_ = world_.clock().frameCount();
  drawList_.Clear();
  drawList_.screenWidth = screenWidth_;
  drawList_.screenHeight = screenHeight_;

  // Atlases are emptied only here, before any geometry of this frame refers to them.
  std::set<Font*> fonts;
  for (const UiElement& element : layout_.elements()) {
    // Matches exactly Text, not classes derived from it.
    if (typeid(*element.graphic) == typeid(Text)) {
      const auto& text = static_cast<const Text&>(*element.graphic);
      // Asking for the default font here loads it when some text needs it, which is why the loop
      // below can read defaultFont_ directly. The set begins each font's frame once, however many
      // texts share it.
      fonts.insert(text.font() ? text.font().Get() : DefaultFont());
    }
  }
  for (Font* font : fonts) {
    if (font) {
      font->BeginFrame();
    }
  }

  UiGeometry geometry(drawList_);
  for (const UiElement& element : layout_.elements()) {
    GraphicContext context;
    context.screenRect = element.screenRect;
    context.pixelScale = element.pixelScale;
    context.color = element.graphic->DrawnColor();
    context.color.a *= element.groupAlpha;
    context.defaultFont = defaultFont_.get();
    // A graphic alpha of 0.5 in a group with alpha 0 gives 0, and the element adds no geometry.
    if (context.color.a <= 0) {
      continue;
    }
    world_.Guarded(*element.graphic, "Populate", [&] { element.graphic->Populate(geometry, context); });
  }
}

Font* UiSystem::DefaultFont() {
  // A failed load is remembered, so the file is not tried and the error not logged again on every
  // draw.
  if (!defaultFont_ && !defaultFontFailed_) {
    try {
      defaultFont_ = Font::Load(kDefaultFontFile, "DejaVu Sans");
    } catch (const ContentError& error) {
      defaultFontFailed_ = true;
      Log::Error(std::string("UiSystem: the default font cannot be used, texts without a font stay empty: ") +
                 error.what() + " (install fonts-dejavu-core)");
    }
  }
  return defaultFont_.get();
}

}  // namespace engine
