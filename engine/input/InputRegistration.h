#pragma once

namespace engine {

class TypeRegistry;

// Makes the on-screen controls (OnScreenStick, OnScreenButton) loadable by name.
void RegisterInputTypes(TypeRegistry& types);

}  // namespace engine
