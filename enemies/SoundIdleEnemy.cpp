/*
 * Gives the marker a content name and no fields.
 */
#include "enemies/SoundIdleEnemy.h"

#include "engine/content/TypeRegistry.h"

void SoundIdleEnemy::Reflect(engine::TypeBuilder<SoundIdleEnemy>& type) {
  type.Name("SoundIdleEnemy");
}
