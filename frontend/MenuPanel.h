#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// Lets content show and hide a panel of a menu: buttons and events bind these operations.
class MenuPanel : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<MenuPanel>& type);

  void Show();
  void Hide();
  void Toggle();
  // Shown while `shown` holds: a toggle's state passes straight through.
  void SetShown(bool shown);
};
