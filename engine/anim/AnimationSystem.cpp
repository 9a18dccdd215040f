/*
 * Keeps the list of enabled animators and steps them once per frame, in a way that lets callbacks
 * add or remove animators during the loop.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(World& /*world*/) {}

void AnimationSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.emplace_back(animator);
  }
}

void AnimationSystem::Remove(Animator& animator) {
  const auto found = std::find(animators_.begin(), animators_.end(), &animator);
  if (found == animators_.end()) {
    return;
  }
  // Erasing here would shift later animators down one index and the running loop would skip one;
  // the emptied entry is swept out after the loop.
  if (animating_) {
    found->Reset();
  } else {
    animators_.erase(found);
  }
}

void AnimationSystem::Animate(float dt) {
  animating_ = true;
  // By index and up to the count at the start: animators enabled by a callback join next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].Get();
    if (animator && animator->isRunning()) {
      animator->Animate(dt);
    }
  }
  animating_ = false;
  std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator; });
}

bool AnimationSystem::FirstReport(const std::string& key) {
  return reported_.insert(key).second;
}

}  // namespace engine
