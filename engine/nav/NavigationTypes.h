#pragma once

namespace engine {

class TypeRegistry;

// Makes NavAgent, NavMeshSource and NavLink loadable by name from content.
void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace engine
