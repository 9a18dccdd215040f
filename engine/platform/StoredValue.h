#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

// One value of the key-value store. The alternative held is the value's type: a key written as
// an integer stays an integer until something of another type is written under it.
using StoredValue = std::variant<int, float, std::string>;

// Every key of a store with its value, in key order.
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// A set of keys, looked up by string views without copies.
using StoredKeys = std::set<std::string, std::less<>>;

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

}  // namespace engine
