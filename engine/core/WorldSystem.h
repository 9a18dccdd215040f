#pragma once

namespace engine {

class Component;
class SceneObject;
class Scene;
class World;

// A facility that takes part in the frame (physics, navigation, animation, input, audio,
// rendering). The world owns its systems and calls them at their places in the frame order;
// each hook does nothing unless overridden.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;

  // Systems run each hook in ascending order (ties: creation order). Input polls first so that
  // the UI can route the pointer events of the same frame.
  [[nodiscard]] virtual int Order() const { return 0; }

  virtual void PollInput() {}                // step 2
  virtual void PhysicsStep(float /*dt*/) {}  // step 4, after every component's OnPhysicsStep
  virtual void Animate(float /*dt*/) {}      // step 7
  virtual void AfterOnLateFrame() {}         // step 8, the camera rig
  virtual void Render() {}                   // step 9
  virtual void AfterDestructions() {}        // step 10, the scene switch
  virtual void EndFrame() {}                 // step 10, after destructions and scene switch
  virtual void SceneLoaded(Scene& /*scene*/) {}
  // A component is about to be destroyed (or its object was): drop whatever points at it.
  virtual void ComponentDestroyed(Component& /*component*/) {}
};

}  // namespace engine
