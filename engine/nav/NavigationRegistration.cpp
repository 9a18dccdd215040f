/*
 * Fetches the type registry of the given world and adds the navigation component types to it in
 * one chain of Register calls.
 */
#include "engine/nav/NavigationRegistration.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

void RegisterNavigation(World& world) {
  TypeRegistry& types = TypesOf(world);
  types.Register<NavAgent>().Register<NavMeshSource>().Register<NavLink>();
}

}  // namespace engine
