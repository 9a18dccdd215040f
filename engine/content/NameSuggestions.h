#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Names from `candidates` that look like a misspelling of `wanted` (a few edits apart, or the
// same ignoring case), closest first; what an "unknown name" error suggests.
[[nodiscard]] std::vector<std::string> CloseNames(std::string_view wanted,
                                                  const std::vector<std::string>& candidates);

// "a, b, c" (or "none" for an empty list).
[[nodiscard]] std::string JoinNames(const std::vector<std::string>& names);

// "unknown <what> 'wanted'" followed by a suggestion from `candidates`: the close names when
// there are some, else every name when there are few enough to read.
[[nodiscard]] std::string UnknownName(std::string_view what, std::string_view wanted,
                                      const std::vector<std::string>& candidates);

}  // namespace engine
