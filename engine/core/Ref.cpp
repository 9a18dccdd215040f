/*
 * Supplies the non-template side of Ref: the stale reference error and the readable type name in
 * its message.
 */
#include "engine/core/Ref.h"

#include "engine/core/DemangledName.h"

namespace engine {

StaleReferenceError::StaleReferenceError(const std::string& typeName)
    : std::runtime_error("reference to a destroyed or missing " + typeName + " was used") {}

std::string DemangledTypeName(const std::type_info& type) {
  return DemangledName(type.name());
}

}  // namespace engine
