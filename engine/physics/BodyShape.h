#pragma once

// The shape a body collides with, made from its solid colliders. Internal to engine/physics.

class btCollisionShape;

namespace engine {

struct BodyBinding;

// Sets `binding.shape`, `compound` and `centerOfMass` from its children, whose local poses (in
// the body object's frame) must be current: no child gives `empty`; one child gives its own shape
// with its frame as the body's (so that Bullet's convex-only continuous collision works); several
// give a compound around their volume-weighted centre.
void BuildBodyShape(BodyBinding& binding, btCollisionShape& empty);

}  // namespace engine
