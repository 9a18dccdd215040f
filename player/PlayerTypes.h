#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the player's components, records and data assets loadable by name.
void RegisterPlayerTypes(engine::TypeRegistry& types);
