#include "app/TypeCatalogue.h"

#include "engine/content/TypeRegistry.h"

namespace varnhold {

void RegisterAllTypes(engine::TypeRegistry& types) {
  (void)types;
}

}  // namespace varnhold
