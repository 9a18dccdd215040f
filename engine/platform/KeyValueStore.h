#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"
#include "engine/platform/StoredValue.h"

namespace engine {

class KeyValueFile;
class World;

// The persistent key-value store of the game: 32-bit integers, floats and strings under string
// keys, held in memory and kept in an SQLite file ("store.sqlite") in the user's data folder.
// Game code reaches it through the world: `world.System<KeyValueStore>().GetInt("HighScore")`.
//
// Folder: the app calls Open with its `--data-dir`, or with DefaultFolder(), before the first
// scene loads. Until then the store lives in memory only and touches no file, which is what a
// test world wants. Open again saves what is pending to the old file, then serves the new
// folder's values (values held before the first Open are dropped).
//
// Types: each key holds one value of one type. A getter of another type than the key holds
// (GetInt on a float key, GetFloat on an int key, either on a string key) returns the caller's
// default, with no conversion; HasKey is true whatever the type; a setter of any type replaces
// both value and type.
//
// Saving: setters change memory only; writing a value a key already holds changes nothing.
// Changes reach the file at Save(), at the end of the first frame in which a change has waited
// `flushInterval` seconds of unscaled time (real time in a window, the fixed frame time in
// headless runs), and when the store is destroyed with the world at quit. Each save writes every
// pending change in one transaction: after a crash the file holds all of a save or none of it.
//
// Failures never stop the game. A store file that cannot be opened or is not a valid store
// (garbage bytes, damage, another program's database, a bad row) is renamed with a
// ".corrupt-<UTC time>" suffix, an error naming it is logged, and play starts with an empty
// store in a fresh file. When no file can be used at all (the folder cannot be created, the file
// cannot be moved aside) play goes on with an in-memory store. A save that fails (a read-only
// folder, a full disk) is logged once and keeps every change pending for the next attempt.
class KeyValueStore : public WorldSystem {
 public:
  static constexpr float kDefaultFlushInterval = 5.0f;  // seconds of unscaled time, > 0
  static constexpr std::string_view kFileName = "store.sqlite";

  explicit KeyValueStore(World& world);
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  void Open(const std::filesystem::path& folder = DefaultFolder());
  // $XDG_DATA_HOME/varnhold, else ~/.local/share/varnhold, else ./varnhold-data.
  [[nodiscard]] static std::filesystem::path DefaultFolder();
  // The file in use; empty while the store runs in memory only.
  [[nodiscard]] std::filesystem::path filePath() const;

  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  // NaN is refused with a logged error: it has no stored form, so it could not be read back.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] bool HasKey(std::string_view key) const;
  // Every key with its value as the game sees it now, saved or not (state dumps read it).
  [[nodiscard]] const StoredValues& entries() const { return values_; }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every pending change now. True when the file holds them all (also when nothing was
  // pending); false while the store has no file (before Open, or when none could be used) or
  // the write failed.
  bool Save();
  [[nodiscard]] bool HasUnsavedChanges() const { return clearPending_ || !unsavedKeys_.empty(); }

  [[nodiscard]] float flushInterval() const { return flushInterval_; }
  // Seconds of unscaled time a change may wait before the frame saves it; values <= 0 are
  // refused with a logged error.
  void SetFlushInterval(float seconds);

  void EndFrame() override;

 private:
  void OpenFile(const std::filesystem::path& path);
  [[nodiscard]] const StoredValue* Find(std::string_view key) const;
  void Set(std::string_view key, StoredValue value);
  void MarkChanged(std::string_view key);
  void NotePendingChange();

  World& world_;
  std::unique_ptr<KeyValueFile> file_;
  StoredValues values_;
  StoredKeys unsavedKeys_;     // written or deleted since the last successful save
  bool clearPending_ = false;  // DeleteAll since the last successful save
  bool saveFailing_ = false;   // the last save failed and was logged
  float flushInterval_ = kDefaultFlushInterval;
  double pendingSince_ = 0;  // unscaled seconds at the oldest change not yet saved
};

}  // namespace engine
