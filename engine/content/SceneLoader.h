#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Scene;
class World;

// Reads the scene object format into a scene: {"objects": [ ... ]}, each object
//   {"id": "door", "name": "Door", "tag": "Untagged", "layer": "Default", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "TypeName", "enabled": true, "fields": {...}}],
//    "children": [ ...objects... ]}
// or a template instance {"template": "templates/Enemy.json", "id": ..., "name": ..., "position": ...,
//    "components": [{"type": "TypeName", "fields": {...}}] (overrides of that type's first one)}.
// A reference field names an id of the file, or an id and the names of the objects below it
// ("level/Player/Head"): the way into a template instance.
// Strict: any error throws ContentError, and nothing of the file stays in the scene.
class SceneLoader {
 public:
  explicit SceneLoader(World& world);

  // Creates the file's objects in `scene` and awakes them once all are loaded. Returns the roots.
  std::vector<SceneObject*> LoadInto(Scene& scene, const std::string& contentPath);
  std::vector<SceneObject*> LoadInto(Scene& scene, const nlohmann::json& document,
                                     const std::string& fileName);

 private:
  World& world_;
};

}  // namespace engine
