/*
 * Shows a house ad on a screen instantiated from content, and passes clicks, closing and the end
 * of a rewarded wait to the caller's callbacks. Open checks and fills the screen, Advance runs the
 * countdown, and destroying the overlay destroys the screen.
 */
#include "engine/platform/AdOverlay.h"

#include <cmath>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Gives null both when the path is missing and when the object there lacks the component.
template <class T>
T* Widget(SceneObject& root, const std::string& path) {
  Transform* found = root.transform().Find(path);
  return found ? found->sceneObject().GetComponent<T>() : nullptr;
}

}  // namespace

Result<std::unique_ptr<AdOverlay>> AdOverlay::Open(World& world, const AdServiceSettings& settings,
                                                   const HouseAd& ad, AdFormat format, Events events) {
  std::shared_ptr<SceneObject> screen;
  try {
    screen = AssetsOf(world).Load<SceneObject>(settings.overlay);
  } catch (const ContentError& failure) {
    return Failure{failure.what()};
  }
  SceneObject& root = Instantiate(world, *screen);
  world.KeepAcrossScenes(root);
  Image* picture = Widget<Image>(root, "Picture");
  Button* pictureButton = Widget<Button>(root, "Picture");
  Text* caption = Widget<Text>(root, "Caption");
  Button* close = Widget<Button>(root, "Close");
  Text* countdown = Widget<Text>(root, "Countdown");
  // The label is checked here too because the constructor looks it up again. The instance already
  // exists at this point, so a failed check has to destroy it.
  if (!picture || !pictureButton || !caption || !close || !countdown || !Widget<Text>(root, "Close/Label")) {
    world.Destroy(root);
    return Failure{
        settings.overlay +
        ": the ad screen needs \"Picture\" (Image, Button), \"Caption\" (Text), \"Countdown\" (Text) "
        "and \"Close\" (Button) with \"Close/Label\" (Text)"};
  }
  picture->SetSprite(ad.picture);
  caption->SetText(ad.caption);
  countdown->sceneObject().SetActive(format == AdFormat::Rewarded);
  auto overlay = std::unique_ptr<AdOverlay>(
      new AdOverlay(world, root, format, settings.rewardedLength, std::move(events)));
  // The listeners keep the overlay's plain address, which stays the same when the unique_ptr is
  // moved to the caller.
  AdOverlay* self = overlay.get();
  pictureButton->clicked().AddListener(root, [self] { self->events_.clicked(); });
  close->clicked().AddListener(root, [self] { self->events_.closed(); });
  overlay->ShowCountdown();
  return overlay;
}

AdOverlay::AdOverlay(World& world, SceneObject& root, AdFormat format, float length, Events events)
    : world_(world),
      root_(root),
      countdown_(Widget<Text>(root, "Countdown")),
      closeLabel_(Widget<Text>(root, "Close/Label")),
      format_(format),
      remaining_(format == AdFormat::Rewarded ? length : 0),
      events_(std::move(events)) {}

// The screen may already be gone, in which case there is nothing left to destroy.
AdOverlay::~AdOverlay() {
  if (SceneObject* root = root_.Get()) {
    world_.Destroy(*root);
  }
}

// The completed callback runs in the call that brings the remaining time to zero; later calls
// return at once, as do those for other formats, which start at zero. With 0.5 s left, a step of
// 0.8 s stops at 0.
void AdOverlay::Advance(float realSeconds) {
  if (remaining_ <= 0) {
    return;
  }
  remaining_ = std::max(0.0f, remaining_ - realSeconds);
  ShowCountdown();
  if (remaining_ <= 0) {
    events_.completed();
  }
}

void AdOverlay::ShowCountdown() const {
  Text* label = closeLabel_.Get();
  Text* countdown = countdown_.Get();
  if (format_ != AdFormat::Rewarded) {
    if (label) {
      label->SetText("Close");
    }
    return;
  }
  if (countdown) {
    countdown->SetText(remaining_ > 0
                           ? "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s"
                           : "Reward earned");
  }
  if (label) {
    label->SetText(remaining_ > 0 ? "Close (no reward)" : "Close");
  }
}

}  // namespace engine
