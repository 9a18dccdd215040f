#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

// One value of the key-value store. The alternative held is the value's type: a key written as
// an integer stays an integer until something of another type is written under it.
using StoredValue = std::variant<int, float, std::string>;

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

// Lets the store look keys up by string views, without a copy per lookup.
struct StoredKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// Every key of a store with its value.
using StoredValues = std::unordered_map<std::string, StoredValue, StoredKeyHash, std::equal_to<>>;

// A set of keys of a store.
using StoredKeys = std::unordered_set<std::string, StoredKeyHash, std::equal_to<>>;

}  // namespace engine
