#pragma once

#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class Health;

// A level's goal of defeats: once `enemiesToDefeat` enemies (objects tagged Enemy, placed or
// spawned) have died, `reached` is raised, once (bound in content to the level's goal). Deaths
// of anything else, a training dummy say, do not count. `counterText`, when set, shows how many
// are still to go.
class EnemyQuota : public engine::Component {
 public:
  int enemiesToDefeat = 10;
  engine::Ref<engine::Text> counterText;
  engine::EditorEvent reached;

  static void Reflect(engine::TypeBuilder<EnemyQuota>& type);

  [[nodiscard]] int defeated() const { return defeated_; }
  [[nodiscard]] int remaining() const;

  void OnEnemyDiedHandler(Health& enemy);

  void OnBegin() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowRemaining();

  int defeated_ = 0;
  bool reached_ = false;
};
