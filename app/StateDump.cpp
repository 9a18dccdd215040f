#include "app/StateDump.h"

#include "engine/content/Content.h"
#include "engine/content/FieldContext.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ConsentService.h"

namespace varnhold_app {
namespace {

// Adding zero turns -0 into 0, so that equal placements print the same.
nlohmann::json Vector(const engine::Vector3& v) {
  return nlohmann::json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
}

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Warning:
      return "warning";
    case engine::LogLevel::Error:
      return "error";
    case engine::LogLevel::Info:
      break;
  }
  return "info";
}

nlohmann::json Component(engine::World& world, const engine::Component& component) {
  nlohmann::json entry;
  entry["type"] = component.TypeName();
  entry["enabled"] = component.enabled();
  const engine::TypeInfo* info = TypesOf(world).FindFor(component);
  nlohmann::json fields = nlohmann::json::object();
  if (info) {
    const engine::WriteContext context;
    const void* address = info->FieldsOf(component);
    for (const engine::FieldInfo& field : info->fields) {
      fields[field.name] = field.write(address, context);
    }
  }
  entry["fields"] = std::move(fields);
  return entry;
}

}  // namespace

nlohmann::json StateDump::Capture(engine::World& world, const engine::StoredValues& store,
                                  const std::vector<engine::LogLine>& log) {
  nlohmann::json dump;
  const engine::Clock& clock = world.clock();
  dump["clock"] = {
      {"frame", clock.frameCount()}, {"gameTime", clock.time()}, {"timeScale", clock.timeScale()}};
  nlohmann::json scenes = nlohmann::json::array();
  for (const engine::Scene* scene : world.scenes()) {
    scenes.push_back({{"name", scene->name()}, {"buildIndex", scene->buildIndex()}});
  }
  dump["scenes"] = std::move(scenes);
  dump["activeScene"] = world.activeScene().name();
  dump["objects"] = Objects(world);
  dump["store"] = Store(store);
  dump["services"] = Services(world);
  nlohmann::json lines = nlohmann::json::array();
  for (const engine::LogLine& line : log) {
    lines.push_back({{"level", LevelName(line.level)}, {"text", line.text}, {"context", line.context}});
  }
  dump["log"] = std::move(lines);
  return dump;
}

nlohmann::json StateDump::Services(engine::World& world) {
  return {{"ads", world.System<engine::AdService>().DescribeState()},
          {"consent", world.System<engine::ConsentService>().DescribeState()}};
}

nlohmann::json StateDump::Store(const engine::StoredValues& store) {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : store) {
    std::visit([&entries, &key](const auto& held) { entries[key] = held; }, value);
  }
  return entries;
}

nlohmann::json StateDump::Objects(engine::World& world) {
  nlohmann::json objects = nlohmann::json::array();
  const engine::LayerNames& layers = ProjectOf(world).layers();
  world.VisitHierarchy([&](engine::SceneObject& object) {
    nlohmann::json entry;
    entry["path"] = object.HierarchyPath();
    entry["name"] = object.name();
    entry["tag"] = object.tag();
    entry["layer"] = layers.Name(object.layer()).empty() ? nlohmann::json(object.layer())
                                                         : nlohmann::json(layers.Name(object.layer()));
    entry["activeFlag"] = object.activeFlag();
    entry["activeInTree"] = object.activeInTree();
    entry["position"] = Vector(object.transform().position());
    entry["rotation"] = Vector(object.transform().eulerDegrees());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
      if (component.get() != &object.transform()) {
        components.push_back(Component(world, *component));
      }
    }
    entry["components"] = std::move(components);
    objects.push_back(std::move(entry));
  });
  return objects;
}

}  // namespace varnhold_app
