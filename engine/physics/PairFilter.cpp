#include "engine/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {
namespace {

// A body without solid colliders: it has nothing to touch with, its triggers are objects of their own.
bool Empty(const btCollisionObject& object) {
  return object.getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const {
  const auto& a = *static_cast<const btCollisionObject*>(proxyA->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(proxyB->m_clientObject);
  const int ownerA = a.getUserIndex3();
  const int ownerB = b.getUserIndex3();
  if ((ownerA != 0 && ownerA == ownerB) || !matrix_.Collides(a.getUserIndex2(), b.getUserIndex2()) ||
      Empty(a) || Empty(b)) {
    return false;
  }
  if (!a.hasContactResponse() || !b.hasContactResponse()) {
    return ownerA != 0 || ownerB != 0;
  }
  return !a.isStaticOrKinematicObject() || !b.isStaticOrKinematicObject();
}

}  // namespace engine
