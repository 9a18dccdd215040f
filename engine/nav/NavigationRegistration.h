#pragma once

namespace engine {

class World;

// Makes NavAgent, NavMeshSource and NavLink loadable by name from content.
void RegisterNavigation(World& world);

}  // namespace engine
