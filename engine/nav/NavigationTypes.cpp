#include "engine/nav/NavigationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& types) {
  types.Register<NavMeshAgent>().Register<NavMeshSurface>().Register<OffMeshLink>();
}

}  // namespace engine
