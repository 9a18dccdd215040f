#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// Copies of an object tree (a template, or any object) with every registered field of every
// component; references that point inside the tree point inside the copy. Without a parent the
// copy goes to the active scene. The copy's OnLoaded runs once it is whole and placed, unless the
// world is still loading a file (then with the rest of the file). Components of types nobody
// registered are left out, with a logged error.
SceneObject& Instantiate(World& world, const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(World& world, const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
