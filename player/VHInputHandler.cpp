/*
 * Answers the player's questions about movement and buttons from either the input manager or the
 * on-screen controls. OnBegin settles the input type, applying the process-wide override first,
 * and runs the matching start step; after that each read goes through ByInputType. In Mobile the
 * handler also installs itself as the provider of the look axes, which come from
 * VHTouchLook::TouchDist while a finger is down. That installation lasts until OnDestroyed resets
 * it.
 */
#include "player/VHInputHandler.h"

#include <string>
#include "engine/content/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/input/VirtualInput.h"
#include "player/VHTouchLook.h"

namespace {

// One value shared by all handlers; as a function-local static it is built on first use, so
// setting it early does not depend on static initialisation order.
std::optional<VHInputHandler::InputType>& Override() {
  static std::optional<VHInputHandler::InputType> inputType;
  return inputType;
}

}  // namespace

void VHInputHandler::Reflect(engine::TypeBuilder<VHInputHandler>& type) {
  type.Name("VHInputHandler")
      .Field("_inputType", &VHInputHandler::_inputType)
      .Field("_mobileInput", &VHInputHandler::_mobileInput)
      .Field("_touchSensitivity", &VHInputHandler::_touchSensitivity)
      .Working("_joystick", &VHInputHandler::_joystick);
}

void VHInputHandler::SetInputTypeOverride(std::optional<InputType> inputType) {
  Override() = inputType;
}

std::optional<VHInputHandler::InputType> VHInputHandler::InputTypeOverride() {
  return Override();
}

void VHInputHandler::OnBegin() {
  if (Override()) {
    // The override is copied into the handler's own field, so changing it later does not affect
    // handlers that have already begun.
    _inputType = *Override();
  }
  // Has to come before the start steps, since both dereference cursorLock.
  cursorLock = sceneObject().GetComponent<CursorLock>();
  if (_inputType == InputType::Mobile) {
    StartMobile();
  } else if (_inputType == InputType::PC) {
    StartPC();
  }
}

void VHInputHandler::StartMobile() {
  SetMobileInputActive(true);
  // The input manager installs its own provider when it is made: make it first, so that it is the
  // one this handler stands in for (and that answers again once the handler is gone).
  (void)world().System<engine::InputManager>();
  // The callback captures `this`, so the installation must not outlive the handler; OnDestroyed
  // resets it for that reason.
  _lookAxes = world().System<engine::AxisInput>().Install(
      [this](std::string_view axisName) { return HandleAxisInputDelegate(axisName); });
  _joystick = world().FindFirst<engine::OnScreenStick>();
  cursorLock->SetEnabled(false);
}

void VHInputHandler::StartPC() {
  SetMobileInputActive(false);
  world().System<engine::InputManager>().cursor().SetLockState(engine::CursorMode::Captured);
  cursorLock->SetEnabled(true);
}

void VHInputHandler::SetMobileInputActive(bool active) const {
  if (_mobileInput) {
    _mobileInput->SetActive(active);
  }
}

// A destroyed handler stops answering at once, not only when its memory goes at the frame's end.
void VHInputHandler::OnDestroyed() {
  _lookAxes.Reset();
}

// Takes two callables so that only the chosen source is touched: in PC mode the joystick, which
// StartMobile looks up, is never dereferenced. A value outside the enum falls through to Value{},
// which is 0 or false.
template <class Value, class Pc, class Mobile>
Value VHInputHandler::ByInputType(const Pc& pc, const Mobile& mobile) const {
  switch (_inputType) {
    case InputType::PC:
      return pc();
    case InputType::Mobile:
      return mobile();
  }
  return Value{};
}

float VHInputHandler::Horizontal() const {
  return ByInputType<float>([&] { return world().System<engine::InputManager>().GetAxis("Horizontal"); },
                            [&] { return _joystick->Horizontal(); });
}

float VHInputHandler::Vertical() const {
  return ByInputType<float>([&] { return world().System<engine::InputManager>().GetAxis("Vertical"); },
                            [&] { return _joystick->Vertical(); });
}

// `read` is called with two different types, so the button methods pass generic lambdas and share
// this one choice.
template <class Read>
bool VHInputHandler::ReadButton(const Read& read) const {
  return ByInputType<bool>([&] { return read(world().System<engine::InputManager>()); },
                           [&] { return read(world().System<engine::VirtualInput>()); });
}

bool VHInputHandler::GetButton(std::string_view buttonName) const {
  return ReadButton([&](const auto& buttons) { return buttons.GetButton(buttonName); });
}

bool VHInputHandler::GetButtonDown(std::string_view buttonName) const {
  return ReadButton([&](const auto& buttons) { return buttons.GetButtonDown(buttonName); });
}

bool VHInputHandler::GetButtonUp(std::string_view buttonName) const {
  return ReadButton([&](const auto& buttons) { return buttons.GetButtonUp(buttonName); });
}

float VHInputHandler::HandleAxisInputDelegate(std::string_view axisName) const {
  if (axisName == "Mouse X") {
    return LookAxis(VHTouchLook::TouchDist.x, axisName);
  }
  if (axisName == "Mouse Y") {
    return LookAxis(VHTouchLook::TouchDist.y, axisName);
  }
  engine::Log::Error("Input <" + std::string(axisName) + "> not recognyzed.", this);
  return 0;
}

// With a finger down, a look distance of 12 pixels at a sensitivity of 0.1 gives 1.2; without one
// the input manager's axis is returned unscaled. The manager is asked directly because the
// installed axis provider is this handler itself.
float VHInputHandler::LookAxis(float touchDistance, std::string_view axisName) const {
  engine::InputManager& input = world().System<engine::InputManager>();
  return input.touchesHeld() > 0 ? touchDistance * _touchSensitivity : input.LookAxis(axisName);
}
