#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

struct WindowSettings {
  std::string title = "Varnhold";
  int width = 1280;  // pixels, > 0
  int height = 720;  // pixels, > 0
  bool resizable = true;
  bool hidden = false;      // no visible window (benchmarks); the GL context works the same
  bool fullscreen = false;  // fills the desktop at its own resolution; width and height are ignored
  bool openGlEs = false;    // a GL ES 3.0 context, as a phone has, instead of GL 3.3 core
};

// The game's one window with its GL 3.3 core (or GL ES 3.0) context (SDL2 + libepoxy). Nothing else in the
// renderer opens a display, so headless runs never need one. SDL events are handed, in order,
// to every listener added (the input system takes keys, mouse, touches and pads from here);
// the window itself only acts on close and resize. Losing focus pauses nothing.
class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Opens the window and makes its context current. Fails when there is no display or no context
  // of the version asked for.
  static Result<std::unique_ptr<Window>> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Returns an id for RemoveEventListener.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  // Takes every pending event, hands each to the listeners. Returns false once the window was
  // asked to close.
  bool PumpEvents();
  void SwapBuffers();
  // 0 = no waiting, 1 = wait for the display's refresh; returns whether the driver agreed.
  bool SetSwapInterval(int interval);

  [[nodiscard]] Vector2 drawableSize() const;  // pixels of the GL picture
  [[nodiscard]] bool closeRequested() const { return closeRequested_; }
  [[nodiscard]] bool focused() const { return focused_; }
  [[nodiscard]] SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  void Handle(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  struct Listener {
    int id;
    EventListener call;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 0;
  bool closeRequested_ = false;
  bool focused_ = true;
};

}  // namespace engine
