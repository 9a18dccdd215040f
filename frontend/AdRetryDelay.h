#pragma once

#include <algorithm>

// Seconds of game time before an ad load is tried again after `retryAttempt` failed loads in a
// row (>= 1): 2, 4, 8, 16, 32, then 64 for every further failure.
[[nodiscard]] inline float AdRetryDelay(int retryAttempt) {
  return static_cast<float>(1 << std::clamp(retryAttempt, 0, 6));
}
