#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

StaleReferenceError::StaleReferenceError(const std::string& typeName)
    : std::runtime_error("reference to a destroyed or missing " + typeName + " was used") {}

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace engine
