#pragma once

// The arena with its spawners for minutes on end: the computer player walks it and a marksman
// stands in for the player's gun (the computer player does not shoot), so enemies spawn, die and
// are replaced while items spawn, are picked up and despawn. Shared by the bounded soak test and
// the ten-minute soak benchmark, so both run the same level the same way.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {
class World;
}

class PlayerHealth;

namespace enemy_test {

struct SoakFigures {
  int frames = 0;
  int mostAlive = 0;   // the most of one spawner's enemies alive at the end of any frame
  int maxEnemies = 0;  // the largest maximum of the level's enemy spawners
  int shots = 0;
  int errors = 0;              // error lines logged during the run
  long residentAtStartKb = 0;  // resident memory after the first minute, when the level is full
  long residentAtEndKb = 0;
  double frameMs = 0;       // mean wall time of a frame
  double worstFrameMs = 0;  // the slowest frame
};

class SpawnSoak {
 public:
  static constexpr float kShotGap = 1.5f;      // seconds between the marksman's shots
  static constexpr float kShotDamage = 25;     // per shot; a husk takes three, a brawler four
  static constexpr float kShotRange = 30;      // metres from the player
  static constexpr float kSettleSeconds = 60;  // resident memory is first read after this long

  // Without spawners the level is the same arena with its spawners taken out: the baseline.
  SpawnSoak(const std::filesystem::path& contentRoot, std::uint64_t seed, bool withSpawners = true);
  ~SpawnSoak();

  // Runs `seconds` of game time in frames of `frameTime`, adding to the figures.
  void Run(float seconds, float frameTime);

  [[nodiscard]] engine::World& world() { return *world_; }
  [[nodiscard]] const SoakFigures& figures() const { return figures_; }

 private:
  void Frame(float frameTime);
  void Shoot();
  void Measure();

  std::unique_ptr<engine::World> world_;
  PlayerHealth* player_ = nullptr;
  SoakFigures figures_;
  double totalMs_ = 0;
  float sinceShot_ = 0;
  float elapsed_ = 0;
  int errorsBefore_ = 0;
};

// Resident memory of this process in kilobytes, from /proc; 0 where that cannot be read.
long ResidentKilobytes();

}  // namespace enemy_test
