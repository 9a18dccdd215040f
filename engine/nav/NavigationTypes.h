#pragma once

namespace engine {

class TypeRegistry;

// Makes NavMeshAgent, NavMeshSurface and OffMeshLink loadable by name from content.
void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace engine
