#include "engine/audio/AudioClipLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentError.h"

namespace engine {

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, const std::string& name) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".wav" && extension != ".ogg") {
    throw ContentError(name, "", "expected a sound file ending in .wav or .ogg");
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    throw ContentError(name, "", "expected an existing, readable file");
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                        std::istreambuf_iterator<char>());
  return extension == ".wav" ? ReadWav(bytes, name) : ReadOgg(bytes, name);
}

}  // namespace engine
