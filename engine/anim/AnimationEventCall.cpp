/*
 * Carries out one clip event by looking up its operation in the type registry for each component
 * of the animator's object and invoking it where found. The event's argument is converted anew for
 * each receiving component, since each operation may take another kind. If the conversion fails,
 * the problem goes to Report and that component is skipped, while the rest still get their call.
 * The helper holds only references and lives for one Run(), during which an invoked operation may
 * destroy the animator.
 */
#include "engine/anim/AnimationEventCall.h"

#include <optional>
#include <string>
#include <typeindex>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The names carry their article because they are joined into a sentence, such as "it gives a
// float, but Door.Open takes an int".
const char* KindName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "no argument";
    case ArgumentKind::Int:
      return "an int";
    case ArgumentKind::Float:
      return "a float";
    case ArgumentKind::String:
      return "a string";
    case ArgumentKind::Object:
      return "an object";
    case ArgumentKind::Asset:
      return "an asset";
    case ArgumentKind::Bool:
      return "a bool";
  }
  return "";
}

class EventCall {
 public:
  EventCall(Animator& animator, const AnimationClip& clip, const AnimationEvent& event)
      : animator_(animator), world_(animator.world()), clip_(clip), event_(event) {}

  void Run() {
    const Ref<Animator> self(animator_);
    SceneObject& object = animator_.sceneObject();
    bool received = false;
    // By index: an operation may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      Component& component = *object.components()[i];
      const TypeInfo* type = TypesOf(world_).FindFor(component);
      const OperationInfo* operation = type ? type->FindOperation(event_.operation) : nullptr;
      if (!operation) {
        continue;
      }
      // Set before the argument is checked: a component that has the operation counts as a
      // receiver even if the argument does not fit.
      received = true;
      const std::optional<OperationArgument> argument = ArgumentFor(*operation, type->name);
      if (!argument) {
        continue;
      }
      // Taken before the call, because afterwards only a reference made earlier can tell whether
      // the component still exists.
      const Ref<Component> target(component);
      InvokeOperation(world_, component, event_.operation, *argument);
      if (!self || !target) {
        return;  // the operation destroyed the object; nothing of it may be touched now
      }
    }
    if (!received) {
      Report("no component on \"" + object.HierarchyPath() + "\" has an operation of that name");
    }
  }

 private:
  void Report(const std::string& problem) const {
    // The newline keeps the two names apart, so clip "ab" with operation "c" and clip "a" with
    // "bc" get different keys. The problem text is not part of the key.
    const std::string key = clip_.name() + '\n' + event_.operation;
    if (world_.System<AnimationSystem>().FirstReport(key)) {
      Log::Error("Animation event \"" + event_.operation + "\" of clip \"" + clip_.name() + "\": " + problem,
                 &animator_.sceneObject());
    }
  }

  // An empty optional means the component must not be called; an optional holding an empty
  // OperationArgument means it is called without a value.
  std::optional<OperationArgument> ArgumentFor(const OperationInfo& operation,
                                               const std::string& typeName) const {
    // An event without an argument passes the operation's default, and an operation without a
    // parameter ignores the event's argument.
    if (operation.argument == ArgumentKind::None || event_.argument == ArgumentKind::None) {
      return OperationArgument{};
    }
    // An int widens, so 3 arrives as 3.0f. The reverse is not done: 2.5 for an operation that
    // takes an int ends in the mismatch report below.
    if (operation.argument == ArgumentKind::Float && event_.argument == ArgumentKind::Int) {
      return OperationArgument{static_cast<float>(event_.intParameter)};
    }
    if (operation.argument != event_.argument) {
      Report(std::string("it gives ") + KindName(event_.argument) + ", but " + typeName + "." +
             operation.name + " takes " + KindName(operation.argument));
      return std::nullopt;
    }
    switch (event_.argument) {
      case ArgumentKind::Int:
        return OperationArgument{event_.intParameter};
      case ArgumentKind::Float:
        return OperationArgument{event_.floatParameter};
      case ArgumentKind::String:
        return OperationArgument{event_.stringParameter};
      case ArgumentKind::Object:
        return ObjectArgument(operation);
      case ArgumentKind::Asset:
        return AssetArgument(operation);
      case ArgumentKind::None:
      case ArgumentKind::Bool:  // clip events carry no bool: the kinds differ and were reported above
        break;
    }
    return OperationArgument{};
  }

  // An empty path means the animator's own object; any other path is searched from the animator's
  // transform.
  std::optional<OperationArgument> ObjectArgument(const OperationInfo& operation) const {
    const std::string& path = event_.stringParameter;
    Transform* transform = path.empty() ? &animator_.transform() : animator_.transform().Find(path);
    if (!transform) {
      Report("there is no object \"" + path + "\" below \"" + animator_.sceneObject().HierarchyPath() + "\"");
      return std::nullopt;
    }
    SceneObject& object = transform->sceneObject();
    if (operation.accepts(object)) {
      return OperationArgument{Ref<Object>(&object)};
    }
    // The object itself was tried first; now the first component in list order that the operation
    // accepts wins.
    for (const auto& component : object.components()) {
      if (operation.accepts(*component)) {
        return OperationArgument{Ref<Object>(component.get())};
      }
    }
    const TypeInfo* wanted = TypesOf(world_).Find(operation.argumentType);
    Report("the object \"" + path + "\" is not, and has no, " +
           (wanted ? wanted->name : "object of the type " + operation.name + " takes"));
    return std::nullopt;
  }

  std::optional<OperationArgument> AssetArgument(const OperationInfo& operation) const {
    // Only ContentError becomes a report and a skipped call; any other exception passes on to the
    // caller.
    try {
      return OperationArgument{
          AnyAsset{.path = event_.stringParameter,
                   .asset = operation.loadArgument(AssetsOf(world_), event_.stringParameter),
                   .type = operation.argumentType}};
    } catch (const ContentError& error) {
      Report(std::string("its asset cannot be loaded: ") + error.what());
      return std::nullopt;
    }
  }

  Animator& animator_;
  World& world_;
  const AnimationClip& clip_;
  const AnimationEvent& event_;
};

}  // namespace

void CallAnimationEvent(Animator& animator, const AnimationClip& clip, const AnimationEvent& event) {
  EventCall(animator, clip, event).Run();
}

}  // namespace engine
