/*
 * Opens an SDL window with a GL context and passes SDL's events on to listeners. Open chooses the
 * video driver, starts SDL's subsystems, refuses an off-screen driver nobody asked for, creates
 * the window and context, and checks the GL version last, since that needs a current context. A
 * failure on the way comes back as a message, with what was started released again. PumpEvents
 * updates the window's own close and focus flags before the listeners see an event.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <epoxy/gl.h>

namespace engine {
namespace {

// A variable set to an empty string counts as not set.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

std::string NoDisplay(const std::string& why) {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (Set(variable)) {
      // The first entry is led by a space and later ones by a comma, so `named` reads "
      // DISPLAY=:0, WAYLAND_DISPLAY=wayland-0", or stays empty when neither is set.
      named += (named.empty() ? " " : ", ") + std::string(variable) + "=" + std::getenv(variable);
    }
  }
  return "cannot open the display" + named + ": " + why +
         "; start a display server, run under xvfb-run, or pass --headless";
}

// An X display alone is asked for on X: SDL would otherwise go on to try Wayland and print the
// Wayland library's complaints. A driver the user names is kept.
void PreferTheNamedDisplay() {
  if (!Set("SDL_VIDEODRIVER") && Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
}

// When no display server answers, SDL may move on to its off-screen or dummy driver without a
// word, and the game would run where nobody sees it. Those count only when asked for by name.
std::optional<std::string> OffScreenFallback() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string current = driver ? driver : "";
  if (current != "offscreen" && current != "dummy" && current != "evdev") {
    return std::nullopt;
  }
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The whole value has to equal the driver's name: SDL_VIDEODRIVER=dummy accepts the dummy
  // driver.
  if (asked && current == asked) {
    return std::nullopt;
  }
  return NoDisplay("no display server answers there (SDL could only draw off screen)");
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const WindowSettings& settings) {
  // SDL reads the driver hint when the video subsystem starts, so this has to come first.
  PreferTheNamedDisplay();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return Failure{NoDisplay(SDL_GetError())};
  }
  if (const std::optional<std::string> problem = OffScreenFallback()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return Failure{*problem};
  }
  // These attributes apply only to windows and contexts created afterwards.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.openGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      settings.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  flags |= settings.hidden ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : static_cast<Uint32>(SDL_WINDOW_SHOWN);

  std::unique_ptr<Window> window(new Window());
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!window->window_) {
    // SDL's error text is copied before further SDL calls can change it. The subsystems are quit
    // here because the destructor does so only when there is a window.
    Failure failure{std::string("cannot open a window: ") + SDL_GetError()};
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return failure;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  const char* wanted = settings.openGlEs ? "GL ES 3.0" : "GL 3.3 core";
  if (!window->context_) {
    // From here on, returning a failure destroys `window`, and its destructor releases the
    // context, the window and the subsystems.
    return Failure{std::string("cannot create a ") + wanted + " context: " + SDL_GetError()};
  }
  // epoxy gives the version as major * 10 + minor, so 3.3 is 33; the message splits it again with
  // / 10 and % 10.
  if (epoxy_gl_version() < (settings.openGlEs ? 30 : 33)) {
    return Failure{std::string(wanted) + " is needed, the driver offers " +
                   std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10)};
  }
  return window;
}

Window::~Window() {
  if (context_) {
    SDL_GL_DeleteContext(context_);
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // The last SDL user shuts SDL down, which also lets go of its desktop-bus connection.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
    SDL_Quit();
  }
}

int Window::AddEventListener(EventListener listener) {
  // The counter only grows: the first id is 1, and removing a listener does not free its id for
  // another.
  listeners_.push_back({++nextListenerId_, std::move(listener)});
  return nextListenerId_;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event);
    // A snapshot: a listener may add or remove listeners while it runs.
    const std::vector<Listener> listeners = listeners_;
    // Because the loop runs over the copy, a listener removed meanwhile still gets this event, and
    // one added gets its first with the next event.
    for (const Listener& listener : listeners) {
      listener.call(event);
    }
  }
  // The queue is emptied even after a close request, and the flag stays set, so later calls return
  // false too.
  return !closeRequested_;
}

void Window::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closeRequested_ = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
      default:
        break;
    }
  }
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(window_);
}

bool Window::SetSwapInterval(int interval) {
  return SDL_GL_SetSwapInterval(interval) == 0;
}

Vector2 Window::drawableSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  // At least 1 by 1, so callers may divide by either side.
  return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

}  // namespace engine
