/*
 * Prepares a World's content system for physics: component types and the PhysicMaterial asset go
 * to its TypeRegistry, and the StaticMeshData loader goes to its Assets.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoneJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/StaticMeshData.h"

namespace engine {

void RegisterPhysics(World& world) {
  TypeRegistry& types = TypesOf(world);
  // A further physics type that content should create by name needs its own Register call in this
  // chain.
  types.Register<BoxCollider>()
      .Register<SphereCollider>()
      .Register<CapsuleCollider>()
      .Register<MeshCollider>()
      .Register<CharacterController>()
      .Register<Rigidbody>()
      .Register<BoneJoint>()
      .Register<HingeJoint>()
      .Register<PhysicMaterial>();
  Assets& assets = AssetsOf(world);
  // The PhysicsWorld constructor registers this same loader, so a change of loader belongs in both
  // places.
  assets.RegisterLoader<StaticMeshData>(&StaticMeshData::Load);
}

}  // namespace engine
