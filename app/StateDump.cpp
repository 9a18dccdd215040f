/*
 * Builds a JSON document from a running world, one section at a time. Capture is the way in: it
 * reads the clock and scenes itself and leaves the other sections to helpers. For the objects,
 * control goes from Objects to Object to Component, each returning a finished value that its
 * caller stores. Document keeps members in the order they are first assigned, so moving an
 * assignment changes the output.
 */
#include "app/StateDump.h"

#include "app/ComputerPlayer.h"
#include "engine/content/Content.h"
#include "engine/content/FieldContext.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ConsentService.h"

namespace varnhold_app {
namespace {

using Document = StateDump::Document;

// Adding zero turns -0 into 0, so that equal placements print the same.
Document Vector(const engine::Vector3& v) {
  return Document::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
}

// Info leaves the switch for the final return, so a value outside the enumerators also reads
// "info". Without a default label, compilers can warn when a new level is not handled here.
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

// The member's JSON type varies: a named layer gives a string, while an unnamed layer 9 gives the
// number 9.
Document LayerOf(engine::World& world, const engine::SceneObject& object) {
  const std::string& name = engine::ProjectOf(world).layers().Name(object.layer());
  return name.empty() ? Document(object.layer()) : Document(name);
}

}  // namespace

Document StateDump::Capture(engine::World& world, const engine::StoredValues& store,
                            const std::vector<FrameLogLine>& log) {
  const engine::Clock& clock = world.clock();
  Document dump;
  dump["clock"] = {
      {"frame", clock.frameCount()}, {"gameTime", clock.time()}, {"timeScale", clock.timeScale()}};
  dump["activeScene"] = world.activeScene().name();
  Document scenes = Document::array();
  for (const engine::Scene* scene : world.scenes()) {
    // A braced list whose elements are all pairs starting with a string becomes an object, so this
    // appends one object per scene, not nested arrays.
    scenes.push_back({{"name", scene->name()}, {"buildIndex", scene->buildIndex()}});
  }
  dump["scenes"] = std::move(scenes);
  dump["objects"] = Objects(world);
  dump["store"] = Store(store);
  dump["services"] = Services(world);
  // Without a computer player the member is absent, not null.
  if (const ComputerPlayer* bot = world.FindSystem<ComputerPlayer>()) {
    dump["bot"] = bot->Describe();
  }
  dump["log"] = Log(log);
  return dump;
}

Document StateDump::Services(engine::World& world) {
  Document services;
  services["ads"] = Document(world.System<engine::AdService>().DescribeState());
  services["consent"] = Document(world.System<engine::ConsentService>().DescribeState());
  return services;
}

// Plain json sorts object members by key, unlike Document, and the order survives the conversion
// in Capture. Starting from object() makes an empty store print as {} instead of null.
nlohmann::json StateDump::Store(const engine::StoredValues& store) {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : store) {
    // The generic lambda receives the alternative actually held, so its C++ type picks the JSON
    // type: an integer 3 prints as 3, a floating-point 3 as 3.0.
    std::visit([&entries, &key](const auto& held) { entries[key] = held; }, value);
  }
  return entries;
}

// The list is flat; an object's place in the tree shows only in its path.
Document StateDump::Objects(engine::World& world) {
  Document objects = Document::array();
  world.VisitHierarchy([&](engine::SceneObject& object) { objects.push_back(Object(world, object)); });
  return objects;
}

Document StateDump::Object(engine::World& world, engine::SceneObject& object) {
  Document entry;
  entry["path"] = object.HierarchyPath();
  entry["name"] = object.name();
  entry["tag"] = object.tag();
  entry["layer"] = LayerOf(world, object);
  entry["activeFlag"] = object.activeFlag();
  entry["activeInTree"] = object.activeInTree();
  entry["position"] = Vector(object.transform().position());
  entry["rotation"] = Vector(object.transform().eulerDegrees());
  Document components = Document::array();
  for (const auto& component : object.components()) {
    // The transform is among the object's components, but its placement is already written above
    // as position and rotation.
    if (component.get() != &object.transform()) {
      components.push_back(Component(world, *component));
    }
  }
  entry["components"] = std::move(components);
  return entry;
}

Document StateDump::Component(engine::World& world, const engine::Component& component) {
  Document entry;
  entry["type"] = component.TypeName();
  entry["enabled"] = component.enabled();
  Document fields = Document::object();
  // A component whose type is not found in the registry still gets its type and enabled flag, with
  // fields left as {}.
  if (const engine::TypeInfo* info = engine::TypesOf(world).FindFor(component)) {
    const engine::WriteContext context;
    // The address is untyped, so it must come from the same info whose fields are written below.
    const void* address = info->FieldsOf(component);
    for (const engine::FieldInfo& field : info->fields) {
      fields[field.name] = Document(field.write(address, context));
    }
  }
  entry["fields"] = std::move(fields);
  return entry;
}

Document StateDump::Log(const std::vector<FrameLogLine>& log) {
  Document lines = Document::array();
  for (const FrameLogLine& entry : log) {
    lines.push_back({{"frame", entry.frame},
                     {"level", LevelName(entry.line.level)},
                     {"text", entry.line.text},
                     {"context", entry.line.context}});
  }
  return lines;
}

}  // namespace varnhold_app
