/*
 * Chooses the decoder by the file's extension, folded to lower case so that "HIT.WAV" counts as
 * .wav.
 */
#include "engine/audio/AudioClipLoader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"

namespace engine {

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, const std::string& name) {
  std::string extension = file.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Checked before reading, so a wrong extension costs no file access.
  if (extension != ".wav" && extension != ".ogg") {
    throw ContentError(name, "", "expected a sound file ending in .wav or .ogg");
  }
  const std::string text = ReadContentFile(file, name);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return extension == ".wav" ? ReadWav(bytes, name) : ReadOgg(bytes, name);
}

}  // namespace engine
