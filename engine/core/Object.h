#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class World;

// Shared between a live object and every reference to it. The object marks it dead when it is
// destroyed; references keep the block alive, never the object, so a stale reference can always
// tell that its target is gone.
struct Liveness {
  bool alive = true;
};

// Base of everything a scene owns (objects and components): an identity that weak references
// can check. Not copyable: copies of objects are made through World::Instantiate.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] bool IsAlive() const { return liveness_->alive; }
  [[nodiscard]] const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

  // Unique within the world, in creation order; stable for the object's whole life.
  [[nodiscard]] std::uint64_t InstanceId() const { return instanceId_; }

  // What the log shows for this object.
  [[nodiscard]] virtual std::string DisplayName() const = 0;

 protected:
  friend class World;
  void MarkDestroyed() { liveness_->alive = false; }
  void SetInstanceId(std::uint64_t id) { instanceId_ = id; }

 private:
  std::shared_ptr<Liveness> liveness_;
  std::uint64_t instanceId_ = 0;
};

}  // namespace engine
