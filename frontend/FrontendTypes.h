#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the front end's components (level select, loaders, menus, screen-awake keeper, advertising,
// consent, connectivity) loadable by name.
void RegisterFrontendTypes(engine::TypeRegistry& types);
