#include "app/TypeCatalogue.h"

#include "engine/anim/AnimationRegistration.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace varnhold {

void RegisterAllTypes(engine::TypeRegistry& types) {
  engine::RegisterAnimationTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterUiTypes(types);
}

}  // namespace varnhold
