#pragma once

namespace engine {

// The application settings that game code may change at run time.
struct AppSettings {
  static constexpr int kNeverSleep = -1;

  int frameRateCap = -1;  // frames per second; -1 lets the platform decide (vsync)
  int qualityLevel = 2;   // 0..2
  int screenSleep = 0;    // seconds, or kNeverSleep
  bool quitRequested = false;
  int vSyncCount = 1;
};

}  // namespace engine
