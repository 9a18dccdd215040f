/*
 * Matches each frame's contacts to the fingers already tracked, by contact key. Track drops the
 * touches that ended last frame, updates the rest, adds new contacts at the back and copies the
 * result into touches_, the list it returns by reference and overwrites on the next call.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

const std::vector<Touch>& TouchTracker::Track(const std::vector<Contact>& contacts) {
  // Ended touches stay for one frame so that readers see them. Removing them first also frees
  // their finger ids for the new contacts below.
  std::erase_if(tracked_, [](const Tracked& tracked) {
    return tracked.touch.phase == TouchPhase::Up || tracked.touch.phase == TouchPhase::Cancelled;
  });
  for (Tracked& tracked : tracked_) {
    const auto contact = std::find_if(contacts.begin(), contacts.end(),
                                      [&](const Contact& candidate) { return candidate.key == tracked.key; });
    Touch& touch = tracked.touch;
    // A contact that was already lifted when first seen was reported as Down; its absence now
    // gives the Up, at the last known position.
    if (contact == contacts.end()) {
      touch.deltaPosition = Vector2(0);
      touch.phase = TouchPhase::Up;
      continue;
    }
    touch.deltaPosition = contact->position - touch.position;
    touch.position = contact->position;
    // Cancellation wins when a contact is both canceled and lifted.
    if (contact->canceled) {
      touch.phase = TouchPhase::Cancelled;
    } else if (contact->lifted) {
      touch.phase = TouchPhase::Up;
    } else {
      touch.phase = touch.deltaPosition == Vector2(0) ? TouchPhase::Held : TouchPhase::Moved;
    }
  }
  for (const Contact& contact : contacts) {
    const bool known = std::any_of(tracked_.begin(), tracked_.end(),
                                   [&](const Tracked& tracked) { return tracked.key == contact.key; });
    // A contact canceled before it was ever tracked produces no touch at all.
    if (known || contact.canceled) {
      continue;
    }
    Touch touch;
    touch.fingerId = LowestFreeFingerId();
    touch.position = contact.position;
    touch.phase = TouchPhase::Down;
    tracked_.push_back({contact.key, touch});
  }
  touches_.clear();
  for (const Tracked& tracked : tracked_) {
    touches_.push_back(tracked.touch);
  }
  return touches_;
}

void TouchTracker::Clear() {
  tracked_.clear();
  touches_.clear();
}

int TouchTracker::LowestFreeFingerId() const {
  int id = 0;
  // With ids 0 and 2 in use this stops at 1.
  while (std::any_of(tracked_.begin(), tracked_.end(),
                     [id](const Tracked& tracked) { return tracked.touch.fingerId == id; })) {
    ++id;
  }
  return id;
}

}  // namespace engine
