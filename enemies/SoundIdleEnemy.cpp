#include "enemies/SoundIdleEnemy.h"

void SoundIdleEnemy::Reflect(engine::TypeBuilder<SoundIdleEnemy>& type) {
  type.Name("SoundIdleEnemy");
}
