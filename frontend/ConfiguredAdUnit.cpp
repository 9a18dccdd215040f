/*
 * Finds the ad unit whose name equals the component's type name, so renaming a type without its
 * unit in the settings yields an empty id.
 */
#include "frontend/ConfiguredAdUnit.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/ServiceConfiguration.h"

std::string ConfiguredAdUnit(const engine::Component& component) {
  const engine::AdUnit* unit =
      component.world().System<engine::ServiceConfiguration>().settings().ads.FindUnitNamed(
          component.TypeName());
  return unit ? unit->id : std::string();
}
