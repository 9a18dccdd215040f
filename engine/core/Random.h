#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source. Seeded from the command line for reproducible runs.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // Inclusive of both ends.
  float Range(float min, float max);
  // Excludes `max` (returns `min` when max <= min).
  int Range(int min, int max);
  int RangeInclusive(int min, int max);
  float Value();  // 0..1 inclusive
  bool Chance(float probability);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
