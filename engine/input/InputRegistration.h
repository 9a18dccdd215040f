#pragma once

namespace engine {

class TypeRegistry;

// Makes the input component types (on-screen controls) loadable by name.
void RegisterInputTypes(TypeRegistry& types);

}  // namespace engine
