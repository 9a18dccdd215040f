/*
 * Turns ad callbacks into a list of text lines so that tests can check what was reported, in which
 * order and when. OnBegin subscribes the same handlers to the interstitial and the rewarded
 * callbacks, so both formats share one list and only the unit id tells them apart. The handlers
 * pass their event word to Write, and tests read the result through Of or straight from entries.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"

namespace frontend_test {

// Listens to every callback of both ad formats, as the game's components do, and writes each
// down as "<event> <ad unit id>" with the game time it arrived at.
class AdJournal : public engine::Component {
 public:
  struct Entry {
    std::string line;
    double gameTime = 0;
  };

  void OnBegin() override {
    for (engine::AdCallbacks* callbacks : {&world().System<engine::AdService>().interstitialCallbacks(),
                                           &world().System<engine::AdService>().rewardedCallbacks()}) {
      callbacks->loaded.Add(this, &AdJournal::Loaded);
      callbacks->loadFailed.Add(this, &AdJournal::LoadFailed);
      callbacks->displayed.Add(this, &AdJournal::Displayed);
      callbacks->displayFailed.Add(this, &AdJournal::DisplayFailed);
      callbacks->hidden.Add(this, &AdJournal::Hidden);
      callbacks->rewardReceived.Add(this, &AdJournal::Rewarded);
    }
  }

  // The lines that start with `event`, in order.
  [[nodiscard]] std::vector<Entry> Of(const std::string& event) const {
    std::vector<Entry> found;
    for (const Entry& entry : entries) {
      // Searching from position 0 tests only the start of the line. The added space makes the
      // whole word count: "load" finds nothing, although "loaded" and "loadFailed" both begin with
      // it.
      if (entry.line.rfind(event + " ", 0) == 0) {
        found.push_back(entry);
      }
    }
    return found;
  }

  std::vector<Entry> entries;
  // Code of the latest failed load; a failed display or a later successful load leaves it
  // unchanged.
  int lastErrorCode = 0;

 private:
  void Write(const std::string& event, const std::string& unitId) {
    entries.push_back({event + " " + unitId, time().time()});
  }
  void Loaded(const std::string& unitId, const engine::AdInfo&) { Write("loaded", unitId); }
  void LoadFailed(const std::string& unitId, const engine::AdError& error) {
    lastErrorCode = error.code;
    Write("loadFailed", unitId);
  }
  void Displayed(const std::string& unitId, const engine::AdInfo&) { Write("displayed", unitId); }
  void DisplayFailed(const std::string& unitId, const engine::AdError&, const engine::AdInfo&) {
    Write("displayFailed", unitId);
  }
  void Hidden(const std::string& unitId, const engine::AdInfo&) { Write("hidden", unitId); }
  void Rewarded(const std::string& unitId, const engine::AdReward&, const engine::AdInfo&) {
    Write("reward", unitId);
  }
};

}  // namespace frontend_test
