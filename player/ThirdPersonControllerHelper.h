#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/content/AssetRef.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "player/IState.h"

namespace Varnhold::ThirdPersonController {

class ThirdPersonControllerHelper {
 public:
  ThirdPersonControllerHelper() = delete;

  // Runs a state at once: nothing for null; an object that is not a state is reported in the log
  // with the failed conversion's message and not run.
  template <class T>
  static void Schedule(T* obj) {
    static_assert(std::is_polymorphic_v<T>, "only objects with a dynamic type can be states");
    if (obj == nullptr) {
      return;
    }
    IState* state = nullptr;
    try {
      state = &dynamic_cast<IState&>(*obj);
    } catch (const std::bad_cast& failure) {
      ReportNotAState(failure);
      return;
    }
    state->Execute();
  }

  // The icon and the name of an item, from the first component of `item` that offers one.
  [[nodiscard]] static engine::AssetRef<engine::Sprite> GetItemImage(const engine::SceneObject& item);
  [[nodiscard]] static std::optional<std::string> GetItemName(const engine::SceneObject& item);

 private:
  static void ReportNotAState(const std::exception& failure);
};

}  // namespace Varnhold::ThirdPersonController
