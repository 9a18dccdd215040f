#pragma once

#include <string>

namespace engine {

// The readable C++ name of a mangled one (what std::type_info::name() and
// std::type_index::name() give); the mangled name itself when it cannot be demangled.
[[nodiscard]] std::string DemangledName(const char* mangledName);

}  // namespace engine
