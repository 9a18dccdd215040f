/*
 * Serves typed values from memory and writes changes to an SQLite file in batches. Setters and
 * deletes change values_ and record the keys touched, while DeleteAll records a pending clear.
 * Save hands all of this to KeyValueFile::Write and forgets the pending state only on success;
 * EndFrame calls it once the oldest change has waited long enough. With file_ null the getters and
 * setters work on memory alone.
 */
#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueFile.h"

namespace engine {
namespace {

constexpr std::string_view kNotSaved = "; playing with an empty store that will not be saved";

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

void StoreError(const std::string& text) {
  Log::Error("Key-value store: " + text);
}

}  // namespace

KeyValueStore::KeyValueStore(World& world) : world_(world) {}

// Save can log and read the world's clock, so the clock must still exist when the store is
// destroyed.
KeyValueStore::~KeyValueStore() {
  if (HasUnsavedChanges()) {
    Save();
  }
}

std::filesystem::path KeyValueStore::DefaultFolder() {
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "varnhold";
  }
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, as it would otherwise yield a relative ".local/share" path.
  if (home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "varnhold";
  }
  return "varnhold-data";
}

void KeyValueStore::Open(const std::filesystem::path& folder) {
  if (HasUnsavedChanges()) {
    Save();
  }
  file_.reset();
  values_.clear();
  unsavedKeys_.clear();
  clearPending_ = false;
  saveFailing_ = false;

  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    StoreError("cannot create the data folder " + folder.string() + " (" + error.message() + ")" +
               std::string(kNotSaved));
    return;
  }
  OpenFile(folder / kFileName);
}

void KeyValueStore::OpenFile(const std::filesystem::path& path) {
  KeyValueFile::OpenResult opened = KeyValueFile::Open(path);
  // An unusable file that exists is moved aside and opening is tried once more. When nothing
  // exists at the path, creation itself failed and a second try is skipped.
  if (!opened.file && Exists(path)) {
    std::string moveError;
    const auto aside = KeyValueFile::MoveAside(path, moveError);
    if (!aside) {
      StoreError(path.string() + " is unusable (" + opened.error + ") and cannot be moved aside (" +
                 moveError + ")" + std::string(kNotSaved));
      return;
    }
    StoreError(path.string() + " is unusable (" + opened.error + "); moved it to " + aside->string() +
               " and started with an empty store");
    opened = KeyValueFile::Open(path);
  }
  if (!opened.file) {
    StoreError("cannot create " + path.string() + " (" + opened.error + ")" + std::string(kNotSaved));
    return;
  }
  file_ = std::move(opened.file);
  values_ = std::move(opened.values);
}

std::filesystem::path KeyValueStore::filePath() const {
  return file_ ? file_->path() : std::filesystem::path();
}

// The pointer leads into values_, so it must be used before the store changes; the getters copy
// from it at once.
const StoredValue* KeyValueStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const StoredValue* value = Find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const StoredValue* value = Find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const StoredValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  // NaN is also unequal to itself, so Set would take every repeat for a change.
  if (std::isnan(value)) {
    StoreError("refused to store NaN under \"" + std::string(key) + "\"; the key keeps its value");
    return;
  }
  Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void KeyValueStore::Set(std::string_view key, StoredValue value) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    // Equality covers the type too: int 1 over float 1 is a change, int 1 over int 1 is not.
    if (found->second == value) {
      return;
    }
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  MarkChanged(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    return;
  }
  values_.erase(found);
  MarkChanged(key);
}

void KeyValueStore::DeleteAll() {
  // Rows that may still be in the file already have their removal pending at this point.
  if (values_.empty()) {
    return;
  }
  NotePendingChange();
  values_.clear();
  // The clear covers every row, so earlier marks are not needed. DeleteAll followed by SetInt("a",
  // 1) is saved as one clear and one upsert.
  unsavedKeys_.clear();
  clearPending_ = true;
}

void KeyValueStore::MarkChanged(std::string_view key) {
  // Must come before the key is added, because it recognises the first pending change by
  // HasUnsavedChanges still being false.
  NotePendingChange();
  if (unsavedKeys_.find(key) == unsavedKeys_.end()) {
    unsavedKeys_.emplace(key);
  }
}

// Starts the wait for the oldest change only: with a 5 s interval, changes at 10 s and 14 s are
// both due at 15 s.
void KeyValueStore::NotePendingChange() {
  if (!HasUnsavedChanges()) {
    pendingSince_ = world_.clock().unscaledTime();
  }
}

bool KeyValueStore::Save() {
  if (!file_) {
    return false;
  }
  if (!HasUnsavedChanges()) {
    return true;
  }
  if (const auto error = file_->Write(values_, unsavedKeys_, clearPending_)) {
    // A failing disk fails every flush; one line says so, the retries stay quiet.
    if (!saveFailing_) {
      StoreError("cannot save to " + file_->path().string() + " (" + *error +
                 "); the changes stay in memory and saving will be retried");
    }
    saveFailing_ = true;
    // Restarts the wait, so after a failure at 15 s the next automatic try comes at 20 s, not on
    // the next frame.
    pendingSince_ = world_.clock().unscaledTime();
    return false;
  }
  if (saveFailing_) {
    Log::Info("Key-value store: saving to " + file_->path().string() + " works again");
  }
  saveFailing_ = false;
  unsavedKeys_.clear();
  clearPending_ = false;
  return true;
}

void KeyValueStore::SetFlushInterval(float seconds) {
  // The negated test refuses NaN as well, which seconds <= 0 would let through.
  if (!(seconds > 0)) {
    StoreError("refused flush interval " + std::to_string(seconds) + " s: it must be > 0");
    return;
  }
  flushInterval_ = seconds;
}

void KeyValueStore::EndFrame() {
  // The 1e-9 absorbs floating-point rounding, so a measured wait of 4.9999999999 s counts as 5 s.
  if (file_ && HasUnsavedChanges() &&
      world_.clock().unscaledTime() - pendingSince_ + 1e-9 >= flushInterval_) {
    Save();
  }
}

}  // namespace engine
