#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/platform/ServiceSettings.h"

namespace engine {

class Button;
class SceneObject;
class Text;
class World;

// The screen of one house ad: a copy of the overlay template over everything (it survives scene
// loads), with the ad's picture and caption, and a close button. A rewarded ad also runs a
// visible countdown of real time; the reward is due only when it reaches zero.
//
// Template: a root canvas with the children "Picture" (an Image with a Button: a click on the
// ad), "Caption" (a Text), "Countdown" (a Text, shown for rewarded ads only) and "Close" (a
// Button, with a Text child "Label").
class AdOverlay {
 public:
  struct Events {
    std::function<void()> clicked;
    std::function<void()> closed;
    std::function<void()> completed;  // rewarded ads: the countdown has run out
  };

  // Fails, saying why, when the template cannot be loaded or lacks a widget.
  static Result<std::unique_ptr<AdOverlay>> Open(World& world, const AdServiceSettings& settings,
                                                 const HouseAd& ad, AdFormat format, Events events);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Runs the countdown on by `realSeconds`; raises `completed` once when it ends.
  void Advance(float realSeconds);
  // False once something else has destroyed the screen (the service then treats it as closed).
  [[nodiscard]] bool IsOpen() const { return static_cast<bool>(root_); }
  [[nodiscard]] float remainingSeconds() const { return remaining_; }
  [[nodiscard]] SceneObject* root() const { return root_.Get(); }

 private:
  AdOverlay(World& world, SceneObject& root, AdFormat format, float length, Events events);
  void ShowCountdown() const;

  World& world_;
  Ref<SceneObject> root_;
  Ref<Text> countdown_;
  Ref<Text> closeLabel_;
  AdFormat format_;
  float remaining_ = 0;  // seconds of real time until the reward
  Events events_;
};

}  // namespace engine
