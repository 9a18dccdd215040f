// The store's in-memory writes and reads against a plain hash map, its save against the same
// transaction written straight to SQLite, and a frame that asks for reachability against an
// empty frame. Each pair runs in the same process; compare the pair's times as a ratio.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Reachability.h"

namespace {

constexpr int kKeys = 64;  // about what the game keeps: scores, unlocks, settings

// Gives Level_0 to Level_63. The benchmarks call it before their timed loops, so building the
// strings isn't measured.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) {
    keys.push_back("Level_" + std::to_string(i));
  }
  return keys;
}

// Owns a new directory for one benchmark and removes it at the end. It can't be copied, since two
// owners would remove the same directory. Declare it before the World whose store is opened in it,
// so that the store is gone before the files are.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnhold-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a string it may change.
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void MapSetBaseline(benchmark::State& state) {
  const auto keys = Keys();
  std::unordered_map<std::string, int> map;
  int value = 0;
  for (auto _ : state) {
    for (const auto& key : keys) {
      // The first pass inserts the keys and the later ones overwrite them, with a new value each
      // time.
      map[key] = ++value;
    }
    benchmark::DoNotOptimize(map);
  }
  // Counts single keys and not passes, so the reported rate is writes per second.
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(MapSetBaseline);

// Only SetInt is inside the loop. Save is not called there; StoreSaveAllKeysChanged times it
// separately.
void StoreSetInt(benchmark::State& state) {
  const ScratchFolder folder;
  const auto keys = Keys();
  engine::World world;
  engine::KeyValueStore& store = world.System<engine::KeyValueStore>();
  store.Open(folder.path());
  int value = 0;
  for (auto _ : state) {
    for (const auto& key : keys) {
      store.SetInt(key, ++value);
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(StoreSetInt);

void MapGetBaseline(benchmark::State& state) {
  const auto keys = Keys();
  std::unordered_map<std::string, int> map;
  for (const auto& key : keys) {
    map[key] = 1;
  }
  for (auto _ : state) {
    int sum = 0;
    for (const auto& key : keys) {
      const auto found = map.find(key);
      sum += found == map.end() ? 0 : found->second;
    }
    // Uses the sum, so that the compiler can't drop the lookups as dead code.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(MapGetBaseline);

void StoreGetInt(benchmark::State& state) {
  const ScratchFolder folder;
  const auto keys = Keys();
  engine::World world;
  engine::KeyValueStore& store = world.System<engine::KeyValueStore>();
  store.Open(folder.path());
  // Filled before timing starts, so each timed read finds its key.
  for (const auto& key : keys) {
    store.SetInt(key, 1);
  }
  for (auto _ : state) {
    int sum = 0;
    for (const auto& key : keys) {
      sum += store.GetInt(key);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(StoreGetInt);

// The same rows in one transaction through one prepared statement, with SQLite's defaults.
void SqliteTransactionBaseline(benchmark::State& state) {
  const ScratchFolder folder;
  const auto keys = Keys();
  sqlite3* database = nullptr;
  sqlite3_open((folder.path() / "baseline.sqlite").c_str(), &database);
  sqlite3_exec(
      database,
      "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  // Prepared once outside the loop, so parsing the SQL isn't part of a pass. The first pass
  // inserts the rows, and later ones take the conflict branch and update them.
  sqlite3_prepare_v2(database,
                     "INSERT INTO entries (key, type, value) VALUES (?1, 'int', ?2) "
                     "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  int value = 0;
  for (auto _ : state) {
    // The explicit transaction lets all 64 rows share one commit; without it SQLite would commit,
    // and wait for the disk, after each row.
    sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& key : keys) {
      // SQLITE_STATIC tells SQLite not to copy the text, which holds here because the keys outlive
      // the statement.
      sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, ++value);
      sqlite3_step(upsert);
      // A statement that has been stepped must be reset before new values can be bound to it.
      sqlite3_reset(upsert);
    }
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
  }
  // Finalized before closing, because sqlite3_close refuses while a statement is still open.
  sqlite3_finalize(upsert);
  sqlite3_close(database);
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(SqliteTransactionBaseline)->Unit(benchmark::kMicrosecond);

void StoreSaveAllKeysChanged(benchmark::State& state) {
  const ScratchFolder folder;
  const auto keys = Keys();
  engine::World world;
  engine::KeyValueStore& store = world.System<engine::KeyValueStore>();
  store.Open(folder.path());
  int value = 0;
  for (auto _ : state) {
    // The writes to memory happen with the clock stopped, so only Save is timed. Each key gets a
    // new value on every pass, which leaves every save all 64 to write.
    state.PauseTiming();
    for (const auto& key : keys) {
      store.SetInt(key, ++value);
    }
    state.ResumeTiming();
    store.Save();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(StoreSaveAllKeysChanged)->Unit(benchmark::kMicrosecond);

// The cost of Step alone, to be subtracted in mind from the frame that asks for reachability.
void EmptyFrameBaseline(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    world.Step(0.02f);
  }
}
BENCHMARK(EmptyFrameBaseline);

// Three components asking each frame, as a menu with connectivity buttons would.
void FrameAskingReachability(benchmark::State& state) {
  engine::World world;
  // Fetched before the loop, so that looking the system up isn't counted in the frames.
  engine::Reachability& reachability = world.System<engine::Reachability>();
  for (auto _ : state) {
    world.Step(0.02f);
    for (int i = 0; i < 3; ++i) {
      // Keeps the compiler from discarding an answer that nothing else reads.
      benchmark::DoNotOptimize(reachability.internetReachability());
    }
  }
}
BENCHMARK(FrameAskingReachability);

}  // namespace

BENCHMARK_MAIN();
