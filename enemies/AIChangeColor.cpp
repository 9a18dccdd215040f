#include "enemies/AIChangeColor.h"

void AIChangeColor::Reflect(engine::TypeBuilder<AIChangeColor>& type) {
  type.Name("AIChangeColor");
}
