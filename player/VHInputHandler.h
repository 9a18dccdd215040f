#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/AxisInput.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/OnScreenStick.h"
#include "player/CursorLock.h"

// The one place the player's code reads input from: two movement axes and named buttons, from the
// keyboard, mouse and gamepad (PC) or from the on-screen controls (Mobile). For Mobile it also
// feeds the camera rig's look axes from the look pads while a finger is on the screen.
class VHInputHandler : public engine::Component {
 public:
  enum class InputType : std::int32_t { PC = 0, Mobile = 1 };

  engine::Ref<CursorLock> cursorLock;  // found at creation on the same object

  static void Reflect(engine::TypeBuilder<VHInputHandler>& type);

  // A process-wide choice that replaces every handler's configured type when it is created: the
  // app sets it from its command line before the first scene loads. None keeps the content's.
  static void SetInputTypeOverride(std::optional<InputType> inputType);
  [[nodiscard]] static std::optional<InputType> InputTypeOverride();

  [[nodiscard]] InputType inputType() const { return _inputType; }
  void SetInputType(InputType inputType) { _inputType = inputType; }

  // Each in [-1, 1]; 0 for an input type other than PC and Mobile.
  [[nodiscard]] float Horizontal() const;
  [[nodiscard]] float Vertical() const;
  // Held, went down this frame, went up this frame; false for an input type other than PC and
  // Mobile.
  [[nodiscard]] bool GetButton(std::string_view buttonName) const;
  [[nodiscard]] bool GetButtonDown(std::string_view buttonName) const;
  [[nodiscard]] bool GetButtonUp(std::string_view buttonName) const;
  // The camera rig's look axes while the Mobile type is active: "Mouse X" and "Mouse Y" from the
  // look pads while a finger is on the screen, else from the mouse. Any other name is logged and
  // reads 0.
  [[nodiscard]] float HandleAxisInputDelegate(std::string_view axisName) const;

  void OnBegin() override;
  void OnDestroyed() override;

 private:
  void StartMobile();
  void StartPC();
  void SetMobileInputActive(bool active) const;
  [[nodiscard]] float LookAxis(float touchDistance, std::string_view axisName) const;
  // `pc()` or `mobile()` by the input type; an input type of neither kind reads nothing.
  template <class Value, class Pc, class Mobile>
  [[nodiscard]] Value ByInputType(const Pc& pc, const Mobile& mobile) const;
  // Asks `read` of the buttons the input type reads: the input manager's, or the on-screen ones.
  template <class Read>
  [[nodiscard]] bool ReadButton(const Read& read) const;

  InputType _inputType = InputType::PC;
  engine::Ref<engine::SceneObject> _mobileInput;
  float _touchSensitivity = 0;  // look-axis units per screen pixel of look-pad movement
  engine::Ref<engine::OnScreenStick> _joystick;
  engine::AxisInput::Installation _lookAxes;  // Mobile: this handler answers the look axes while it lives
};

template <>
struct engine::EnumNames<VHInputHandler::InputType> {
  static constexpr std::array<std::pair<VHInputHandler::InputType, const char*>, 2> kValues{
      {{VHInputHandler::InputType::PC, "PC"}, {VHInputHandler::InputType::Mobile, "Mobile"}}};
};
