#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the front end's components (advertising, consent, connectivity) loadable by name.
void RegisterFrontendTypes(engine::TypeRegistry& types);
