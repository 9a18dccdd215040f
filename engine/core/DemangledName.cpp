/*
 * Copies the C++ ABI demangler's answer into a string, because the returned buffer is malloc'ed
 * and has to be freed here.
 */
#include "engine/core/DemangledName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string DemangledName(const char* mangledName) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangledName;
  std::free(demangled);
  return name;
}

}  // namespace engine
