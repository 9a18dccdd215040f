/*
 * Builds the text of an unknown-name error so that it also helps the reader correct the name.
 * UnknownName asks CloseNames for candidates within a few edits of the wanted word and, when
 * nothing is near, falls back to listing a short candidate set whole; JoinNames formats either
 * list. The functions keep no state between calls.
 */
#include "engine/content/NameSuggestions.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t kMaxListedNames = 16;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // std::tolower is undefined for negative char values, so each byte passes through unsigned char
  // first.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// Counts the insertions, deletions and substitutions that turn a into b, keeping two rows of the
// table instead of all of it. Swapped neighbours cost two edits: "tga" to "tag" is 2.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    previous[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
    }
    std::swap(previous, current);
  }
  // The last swap left the finished row in previous; with an empty a this is still the starting
  // row, which gives b.size().
  return previous[b.size()];
}

}  // namespace

std::vector<std::string> CloseNames(std::string_view wanted, const std::vector<std::string>& candidates) {
  const std::string loweredWanted = Lowered(wanted);
  // Longer words may differ more: 5 letters allow 2 edits, 12 letters allow 4.
  const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
  std::vector<std::pair<std::size_t, std::string>> close;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(loweredWanted, Lowered(candidate));
    if (distance <= allowed) {
      close.emplace_back(distance, candidate);
    }
  }
  // Stable, so equally close names keep the order they have in candidates.
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& [distance, name] : close) {
    names.push_back(std::move(name));
  }
  return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
  if (names.empty()) {
    return "none";
  }
  std::string joined;
  for (const std::string& name : names) {
    joined += joined.empty() ? name : ", " + name;
  }
  return joined;
}

std::string UnknownName(std::string_view what, std::string_view wanted,
                        const std::vector<std::string>& candidates) {
  std::string message = "unknown " + std::string(what) + " '" + std::string(wanted) + "'";
  const std::vector<std::string> close = CloseNames(wanted, candidates);
  if (!close.empty()) {
    return message + " (did you mean " + JoinNames(close) + "?)";
  }
  // An empty candidate list also ends up here and reads "(known: none)".
  if (candidates.size() <= kMaxListedNames) {
    return message + " (known: " + JoinNames(candidates) + ")";
  }
  return message;
}

}  // namespace engine
