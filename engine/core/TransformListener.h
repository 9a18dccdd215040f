#pragma once

namespace engine {

class Transform;

// Hears of changes to one transform, for a system that mirrors it elsewhere (the physics world, the
// UI layout) and would otherwise compare every transform it holds each frame. Added with
// Transform::AddListener; a listener is removed before it is destroyed, or outlives the transform.
// Listeners only take note: they do not add or remove listeners while being told.
class TransformListener {
 public:
  // The transform's world placement has gone out of date: its own local placement or parent
  // changed, or an ancestor moved (see Transform::AddListener for when an ancestor's move is told).
  virtual void TransformMoved(Transform& transform) = 0;
  // A child was added, taken away or moved to another place among its siblings.
  virtual void ChildrenChanged(Transform& /*transform*/) {}
  // The transform's object was put on another layer.
  virtual void LayerChanged(Transform& /*transform*/) {}

 protected:
  TransformListener() = default;
  virtual ~TransformListener() = default;
  TransformListener(const TransformListener&) = default;
  TransformListener& operator=(const TransformListener&) = default;
};

}  // namespace engine
