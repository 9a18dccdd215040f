#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// The registry of virtual buttons and axes that on-screen controls drive: a button is pressed
// and released by name and answers held, went down this frame and came up this frame; an axis
// holds the value its on-screen stick set last. One per world, like the touch screen it stands for.
//
// Edges belong to the frame in which the press or release happened. On-screen controls press
// while the UI routes the frame's pointer events, before any component's update, so every reader
// of a frame sees the same answer.
class VirtualInput final : public WorldSystem {
 public:
  explicit VirtualInput(World& world) : world_(world) {}

  // Several controls may hold the same button: it comes up when the last of them lets go.
  void Press(std::string_view name);
  void Release(std::string_view name);
  // Lets go of a button however many controls hold it.
  void ReleaseAll(std::string_view name);

  // An unknown name is a button nobody pressed.
  [[nodiscard]] bool GetButton(std::string_view name) const;
  [[nodiscard]] bool GetButtonDown(std::string_view name) const;
  [[nodiscard]] bool GetButtonUp(std::string_view name) const;

  void SetAxis(std::string_view name, float value);
  [[nodiscard]] bool HasAxis(std::string_view name) const;
  // The value of the virtual axis; a name no control set reads the input manager's axis of that
  // name, so the same code works with on-screen controls and with a mouse.
  [[nodiscard]] float GetAxis(std::string_view name) const;

 private:
  static constexpr std::int64_t kNever = -1;

  struct Button {
    int holders = 0;
    std::int64_t downFrame = kNever;
    std::int64_t upFrame = kNever;
  };

  [[nodiscard]] std::int64_t Frame() const;
  [[nodiscard]] const Button* Find(std::string_view name) const;

  World& world_;
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
