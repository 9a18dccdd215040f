// Ten minutes of the arena's enemy and item spawners at work, headless at 60 frames a second:
// enemies spawn, are shot and replaced, items spawn, are picked up and despawn. It reports the
// counts of the run, the most enemies of a spawner alive at once against its maximum, the growth
// of resident memory from the first minute to the last, and the frame's cost as a share of the
// 8.33 ms frame of a 120 Hz display and against the same arena without its spawners, measured
// in the same process. It fails when more enemies were alive than allowed, an error was logged
// or memory kept growing.
#include <benchmark/benchmark.h>

#include "bench/support/FrameTiming.h"
#include "engine/core/World.h"
#include "gameplay/SpawnCounts.h"
#include "tests/enemies/SpawnSoak.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds, the headless default
constexpr float kSoakSeconds = 600;
constexpr float kBaselineSeconds = 60;
constexpr long kResidentGrowthLimitKb = 16 * 1024;  // what a flat run may still vary by

void SpawnersForTenMinutes(benchmark::State& state) {
  enemy_test::SpawnSoak baseline(VARNHOLD_CONTENT_DIR, 7, /*withSpawners*/ false);
  baseline.Run(kBaselineSeconds, kFrameTime);
  for (auto _ : state) {
    enemy_test::SpawnSoak soak(VARNHOLD_CONTENT_DIR, 7);
    soak.Run(kSoakSeconds, kFrameTime);
    const enemy_test::SoakFigures& figures = soak.figures();
    const SpawnCounts& counts = soak.world().System<SpawnCounts>();
    const long growth = figures.residentAtEndKb - figures.residentAtStartKb;
    state.counters["frame_ms"] = figures.frameMs;
    state.counters["worst_frame_ms"] = figures.worstFrameMs;
    state.counters["of_frame_budget"] = figures.frameMs / bench::kFrameBudgetMs;
    state.counters["vs_no_spawners"] = figures.frameMs / baseline.figures().frameMs;
    state.counters["enemies_spawned"] = counts.enemiesSpawned();
    state.counters["enemies_killed"] = counts.enemiesKilled();
    state.counters["most_alive"] = figures.mostAlive;
    state.counters["max_enemies"] = figures.maxEnemies;
    state.counters["items_spawned"] = counts.itemsSpawned();
    state.counters["items_despawned"] = counts.itemsDespawned();
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
    state.counters["errors"] = figures.errors;
    if (figures.mostAlive > figures.maxEnemies) {
      state.SkipWithError("more enemies alive than the spawner's maximum");
    } else if (figures.errors > 0) {
      state.SkipWithError("errors were logged");
    } else if (growth > kResidentGrowthLimitKb) {
      state.SkipWithError("resident memory kept growing");
    }
  }
}
BENCHMARK(SpawnersForTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
