#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Keeps the button on its object usable only while the device reports a network (carrier data
// or a local network), and dims its caption to alpha 0.1 otherwise. A network without internet
// access keeps the button usable: reachability says only that a network exists.
class InternetChecker : public engine::Component {
 public:
  static constexpr float kDimmedAlpha = 0.1f;

  engine::Ref<engine::Button> button;  // the Button on the same object, found at creation
  engine::Ref<engine::Text> text;      // the Text on the same object, found at creation

  static void Reflect(engine::TypeBuilder<InternetChecker>& type);

  void OnBegin() override;
  void OnFrame() override;
};
