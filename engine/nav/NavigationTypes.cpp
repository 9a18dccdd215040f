/*
 * Adds the navigation component types to the registry passed in, through one chain of Register
 * calls.
 */
#include "engine/nav/NavigationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& types) {
  types.Register<NavAgent>().Register<NavMeshSource>().Register<NavLink>();
}

}  // namespace engine
