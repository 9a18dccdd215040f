#pragma once

// Names of the content layer for headers that only declare: a component's `Reflect`, a pointer
// or reference to the registry or the assets, an enum's names (`EnumNames`, see FieldTraits.h).
// Sources that fill a TypeBuilder include engine/content/TypeRegistry.h.
namespace engine {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class TypeRegistry;
class Assets;
class ProjectSettings;
class ReadContext;
class WriteContext;
class CopyContext;
class SceneLoad;
class SceneSwitcher;

}  // namespace engine
