/*
 * Builds the arena world from a seed and drives it frame by frame, gathering figures on time,
 * memory, errors and enemy numbers. The constructor loads the level and finds the player and the
 * spawners' largest maximum; Run then repeats Frame and works out the closing figures. Each frame
 * steps the world, keeps the player alive, lets a shot fall when one is due and then measures the
 * spawners.
 */
#include "tests/enemies/SpawnSoak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>

#include "app/AppWiring.h"
#include "app/ComputerPlayer.h"
#include "app/TypeCatalogue.h"
#include "enemies/CommonFunctions.h"
#include "enemies/EnemySpawn.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "gameplay/PlayerHealth.h"
#include "tests/enemies/ArenaCrowd.h"

namespace enemy_test {

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) {
    return 0;
  }
  // The page size is turned into kilobytes first: with 4096-byte pages the factor is 4, so 2500
  // resident pages give 10000.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

SpawnSoak::SpawnSoak(const std::filesystem::path& contentRoot, std::uint64_t seed, bool withSpawners)
    : errorsBefore_(engine::Log::ErrorCount()) {
  engine::WorldSettings settings;
  settings.contentRoot = contentRoot;
  settings.seed = seed;
  world_ = std::make_unique<engine::World>(settings);
  varnhold_app::RegisterCatalogue(*world_);
  varnhold_app::InstallPlatform(*world_);
  world_->System<varnhold_app::ComputerPlayer>();
  world_->System<engine::SceneSwitcher>().LoadScene("Arena");
  world_->Step(1.0f / 60.0f);
  // The second step lets the removal take effect before the spawners are searched below; without
  // any, maxEnemies stays 0.
  if (engine::SceneObject* spawners = world_->Find("Spawners"); spawners && !withSpawners) {
    world_->Destroy(*spawners);
    world_->Step(1.0f / 60.0f);
  }
  player_ = world_->FindFirst<PlayerHealth>();
  for (const EnemySpawn* spawner : world_->FindAll<EnemySpawn>()) {
    figures_.maxEnemies = std::max(figures_.maxEnemies, spawner->maxEnemies);
  }
}

SpawnSoak::~SpawnSoak() = default;

void SpawnSoak::Run(float seconds, float frameTime) {
  for (float run = 0; run < seconds; run += frameTime) {
    Frame(frameTime);
  }
  // The total and the frame count carry over between calls, so this is the mean over all runs so
  // far. The lower bound of 1 avoids dividing by zero when no frame ran.
  figures_.frameMs = totalMs_ / std::max(figures_.frames, 1);
  figures_.errors = engine::Log::ErrorCount() - errorsBefore_;
  figures_.residentAtEndKb = ResidentKilobytes();
}

void SpawnSoak::Frame(float frameTime) {
  const auto start = std::chrono::steady_clock::now();
  world_->Step(frameTime);
  // Only the world's step is timed; the shot and the measuring below stay out of the figure.
  const double spent =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  totalMs_ += spent;
  figures_.worstFrameMs = std::max(figures_.worstFrameMs, spent);
  ++figures_.frames;
  if (player_ != nullptr) {
    KeepPlayerAlive(*player_);
  }
  sinceShot_ += frameTime;
  if (sinceShot_ >= kShotGap) {
    // The timer restarts even if Shoot finds nobody in range, so a missed shot is not made up for
    // later.
    sinceShot_ = 0;
    Shoot();
  }
  Measure();
  const float before = elapsed_;
  elapsed_ += frameTime;
  // This holds for the one frame that crosses the minute. A shorter run leaves residentAtStartKb
  // at 0.
  if (before < kSettleSeconds && elapsed_ >= kSettleSeconds) {
    figures_.residentAtStartKb = ResidentKilobytes();
  }
}

// The nearest living spawned enemy within range of the player takes a shot, as a bullet would
// give it.
void SpawnSoak::Shoot() {
  if (player_ == nullptr) {
    return;
  }
  const engine::Vector3 from = player_->transform().position();
  engine::SceneObject* nearest = nullptr;
  // Starting from the range itself makes one comparison serve both as range limit and as search
  // for the nearest.
  float nearestDistance = kShotRange;
  for (const EnemySpawn* spawner : world_->FindAll<EnemySpawn>()) {
    for (const auto& enemy : spawner->activeEnemies()) {
      if (!enemy) {
        continue;
      }
      const float distance = glm::distance(from, enemy->transform().position());
      if (distance < nearestDistance) {
        nearest = enemy.Get();
        nearestDistance = distance;
      }
    }
  }
  if (nearest != nullptr) {
    Varnhold::CommonFunctions::ApplyDamage(*nearest, kShotDamage, nearest->transform().position());
    ++figures_.shots;
  }
}

void SpawnSoak::Measure() {
  for (const EnemySpawn* spawner : world_->FindAll<EnemySpawn>()) {
    figures_.mostAlive = std::max(figures_.mostAlive, static_cast<int>(spawner->activeEnemies().size()));
  }
}

}  // namespace enemy_test
