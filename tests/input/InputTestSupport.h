/*
 * Shared helpers for the input tests. The event builders return SDL events by value, filled with
 * what the tests need, and leave it to the caller to pass them to InputManager::HandleEvent;
 * nothing goes through SDL's own queue. Records turns pointer events into tuples that EXPECT_EQ
 * can compare, and ScratchContent gives a test a folder on disk.
 */
#pragma once

#include <SDL.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/InputManager.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

inline SDL_Event KeyEvent(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = scancode;
  return event;
}

// Coordinates are window pixels with y pointing down, as SDL reports them; the manager's answers
// have y pointing up.
inline SDL_Event MouseButtonEvent(Uint8 button, bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

inline SDL_Event MouseMotionEvent(int x, int y, int xrel, int yrel) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = xrel;
  event.motion.yrel = yrel;
  return event;
}

// x and y are fractions of the window from 0 to 1, with y pointing down. The touch device is
// fixed, so fingers differ only by their finger id.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

inline SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

// Pointer events as comparable values.
using PointerRecord = std::tuple<int, float, float, PointerPhase>;
inline std::vector<PointerRecord> Records(const std::vector<PointerChange>& events) {
  std::vector<PointerRecord> records;
  for (const PointerChange& event : events) {
    records.emplace_back(event.pointerId, event.position.x, event.position.y, event.phase);
  }
  return records;
}

// A content folder of its own for one test, removed afterwards.
class ScratchContent {
 public:
  ScratchContent() {
    // There is test info only while a test is running, so the object has to be created inside one.
    // Suite, test name and process id make the folder unique between processes, but two objects in
    // the same test would share it.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        std::filesystem::temp_directory_path() / ("varnhold-input-" + std::string(test->test_suite_name()) +
                                                  "-" + test->name() + "-" + std::to_string(::getpid()));
    // Clears what an interrupted earlier run with the same process id may have left behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "settings");
  }
  ~ScratchContent() { std::filesystem::remove_all(root_); }
  // A copy would name the same folder, and whichever was destroyed first would delete it under the
  // other.
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  // The folder part of path must already exist; the constructor makes only settings. Binary mode
  // keeps line endings as given.
  void Write(const std::string& path, const std::string& text) const {
    std::ofstream(root_ / path, std::ios::binary) << text;
  }
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace engine::testing
