#pragma once

namespace engine {
class World;
}

// Makes the front end's components (level select, loaders, menus, screen-awake keeper, advertising,
// consent, connectivity) loadable by name.
void RegisterFrontend(engine::World& world);
