#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// A loaded scene: owns its objects. Root objects keep their order; children hang off transforms.
class Scene {
 public:
  // A dormant scene holds template trees: its objects are never awoken, stepped or found.
  Scene(World& world, std::string name, int buildIndex, bool dormant = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int buildIndex() const { return buildIndex_; }  // -1 when not in the build list
  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] bool dormant() const { return dormant_; }
  [[nodiscard]] std::vector<SceneObject*> rootObjects() const;
  [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }

  // A new active root object. Its components' OnLoaded runs as they are added.
  SceneObject& CreateObject(std::string name);

 private:
  friend class World;
  friend class Transform;
  friend class SceneObject;

  // These change the hierarchy without telling the world: their callers know what the change means
  // for the world's step lists.
  SceneObject& Adopt(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> Release(SceneObject& object);
  void AddRoot(SceneObject& object, int index = -1);
  void RemoveRoot(SceneObject& object);

  World* world_;
  std::string name_;
  int buildIndex_;
  bool dormant_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
