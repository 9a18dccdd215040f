#pragma once

namespace engine {
class TypeRegistry;
}

namespace varnhold {

// Registers every component, record and data asset type that content may name.
void RegisterAllTypes(engine::TypeRegistry& types);

}  // namespace varnhold
