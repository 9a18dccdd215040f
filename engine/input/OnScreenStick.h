#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/input/StickControl.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class UiRect;

// A fixed on-screen stick, on the UI element of its background: pressing inside the element and
// dragging gives horizontal and vertical values in [-1, 1] (the offset from the element's centre,
// a full value at the edge of the circle that fits it); letting go returns them to 0. The values
// also feed the virtual axes it names, and move the handle element with the finger.
class OnScreenStick final : public Component, public PointerTarget {
 public:
  static void Reflect(TypeBuilder<OnScreenStick>& type);

  std::string horizontalAxisName = "Horizontal";  // virtual axis fed with Horizontal(); empty for none
  std::string verticalAxisName = "Vertical";      // virtual axis fed with Vertical(); empty for none
  StickAxes axisOptions = StickAxes::Both;
  float handleRange = 1;  // 0..1 (and beyond): fraction of the element's radius that gives a full value
  float deadZone = 0;     // 0..1: values of a smaller magnitude read 0
  Ref<UiRect> handle;     // the knob that follows the finger, or none

  [[nodiscard]] float Horizontal() const { return stick_.horizontal(); }
  [[nodiscard]] float Vertical() const { return stick_.vertical(); }
  [[nodiscard]] Vector2 Direction() const { return stick_.value(); }

  [[nodiscard]] unsigned TakenPointerSteps() const override {
    return kPointerPress | kPointerRelease | kPointerDrag;
  }
  void OnPointerPressed(PointerEvent& eventData) override;
  void OnPointerDragged(PointerEvent& eventData) override;
  void OnPointerReleased(PointerEvent& eventData) override;
  [[nodiscard]] bool WantsDragThreshold() const override { return false; }
  void OnDisabled() override;

 private:
  [[nodiscard]] StickShape Shape() const;
  void Publish();

  StickControl stick_;
};

template <>
struct EnumNames<StickAxes> {
  static constexpr std::array<std::pair<StickAxes, const char*>, 3> kValues{{
      {StickAxes::Both, "Both"},
      {StickAxes::Horizontal, "Horizontal"},
      {StickAxes::Vertical, "Vertical"},
  }};
};

}  // namespace engine
