/*
 * Turns raw draws from one shared engine into ranges and chances, so each draw shifts what later
 * calls return.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

float Random::Range(float min, float max) {
  if (max < min) {
    std::swap(min, max);
  }
  // 24 random bits over [0, 1] with both ends reachable.
  const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
  // A float holds 24-bit integers exactly, so the top value, 16777215, divides to exactly 1.
  const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return min + (max - min) * unit;
}

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  // The distribution includes both ends: RangeInclusive(1, 6) arrives as Range(1, 7) and draws 1
  // to 6.
  std::uniform_int_distribution<int> distribution(min, max - 1);
  return distribution(engine_);
}

int Random::RangeInclusive(int min, int max) {
  return Range(min, max + 1);
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

bool Random::Chance(float probability) {
  return Value() < probability;
}

}  // namespace engine
