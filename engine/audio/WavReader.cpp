/*
 * Turns an in-memory WAV file into 16-bit samples for a new AudioClip. ReadWav walks the chunks to
 * find the format and the data, and only then has CheckFormat vet the format, so the two chunks
 * may come in either order. ToSample then converts each sample, relying on what CheckFormat has
 * let through. ByteReader does the little-endian reads and throws the ContentErrors under the
 * content path.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/audio/WavReader.h"
#include "engine/content/ContentError.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int frequency = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

class ByteReader {
 public:
  // Keeps references only, so both arguments must outlive the reader.
  ByteReader(const std::vector<std::uint8_t>& bytes, const std::string& name) : bytes_(bytes), name_(name) {}

  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(name_, "", what); }

  [[nodiscard]] std::size_t size() const { return bytes_.size(); }
  [[nodiscard]] std::uint16_t U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  // Each byte is widened before its shift; a top byte of 0x80 or more shifted by 24 would not fit
  // a signed int.
  [[nodiscard]] std::uint32_t U32(std::size_t at) const {
    Need(at, 4);
    return static_cast<std::uint32_t>(bytes_[at]) | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
  }
  // Too few bytes left counts as no match rather than as an error.
  [[nodiscard]] bool Tag(std::size_t at, const char* tag) const {
    return at + 4 <= bytes_.size() && std::memcmp(bytes_.data() + at, tag, 4) == 0;
  }
  // Does no bounds check; the caller must have proved the range.
  [[nodiscard]] const std::uint8_t* At(std::size_t at) const { return bytes_.data() + at; }

 private:
  void Need(std::size_t at, std::size_t count) const {
    if (at + count > bytes_.size()) {
      Fail("expected a WAV file, found one cut short at byte " + std::to_string(bytes_.size()));
    }
  }

  const std::vector<std::uint8_t>& bytes_;
  const std::string& name_;
};

Format ReadFormat(const ByteReader& reader, std::size_t at, std::uint32_t size) {
  if (size < 16) {
    reader.Fail("expected a WAV 'fmt ' chunk of at least 16 bytes, found " + std::to_string(size));
  }
  Format format;
  format.tag = reader.U16(at);
  format.channels = reader.U16(at + 2);
  // Capped at 2^30 so that a huge unsigned rate cannot turn negative as an int.
  format.frequency = static_cast<int>(std::min<std::uint32_t>(reader.U32(at + 4), 1u << 30));
  format.blockAlign = reader.U16(at + 12);
  format.bitsPerSample = reader.U16(at + 14);
  // The sub-format tag takes bytes 24 and 25 of the chunk, hence at least 26.
  if (format.tag == kFormatExtensible && size >= 26) {
    format.tag = reader.U16(at + 24);  // the sub-format's first two bytes carry the real tag
  }
  return format;
}

void CheckFormat(const ByteReader& reader, const Format& format) {
  if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
    reader.Fail("expected PCM or float WAV data, found format tag " + std::to_string(format.tag));
  }
  if (format.channels < 1 || format.channels > AudioClip::kMaxChannels) {
    reader.Fail("expected 1 or 2 channels, found " + std::to_string(format.channels));
  }
  if (format.frequency <= 0) {
    reader.Fail("expected a sample rate above 0, found " + std::to_string(format.frequency));
  }
  const bool pcmBits = format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                       format.bitsPerSample == 24 || format.bitsPerSample == 32;
  if ((format.tag == kFormatPcm && !pcmBits) || (format.tag == kFormatFloat && format.bitsPerSample != 32)) {
    reader.Fail("expected 8, 16, 24 or 32-bit PCM or 32-bit float samples, found " +
                std::to_string(format.bitsPerSample) + "-bit");
  }
  // Sample offsets are computed from the bit depth, so frames must be packed without padding:
  // 16-bit stereo needs exactly 4 bytes. This also rules out a zero block size, by which ReadWav
  // divides.
  if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
    reader.Fail("expected a block size of " + std::to_string(format.channels * format.bitsPerSample / 8) +
                " bytes, found " + std::to_string(format.blockAlign));
  }
}

std::int16_t ToSample(const std::uint8_t* bytes, const Format& format) {
  switch (format.bitsPerSample) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
      // becomes 32512.
      return static_cast<std::int16_t>((bytes[0] - 128) << 8);
    case 16:
      return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    case 24:
      // Drops the lowest byte and keeps the upper 16 bits.
      return static_cast<std::int16_t>(bytes[1] | (bytes[2] << 8));
    default:
      break;
  }
  if (format.tag == kFormatFloat) {
    float value = 0;
    std::memcpy(&value, bytes, sizeof value);
    // NaN and infinity become silence, since lround has no usable result for NaN.
    if (!std::isfinite(value)) {
      return 0;
    }
    // Louder values clip instead of wrapping: 1.5 gives 32767, and -1.0 gives -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
  }
  return static_cast<std::int16_t>(bytes[2] | (bytes[3] << 8));
}

}  // namespace

std::shared_ptr<AudioClip> ReadWav(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  const ByteReader reader(bytes, name);
  if (!reader.Tag(0, "RIFF") || !reader.Tag(8, "WAVE")) {
    reader.Fail("expected a WAV file (RIFF ... WAVE), found something else");
  }
  std::optional<Format> format;
  std::size_t dataAt = 0;
  std::size_t dataSize = 0;
  bool haveData = false;
  // The first chunk follows the 12-byte RIFF header. Fewer than 8 bytes left cannot hold a chunk
  // header and are ignored.
  for (std::size_t at = 12; at + 8 <= reader.size();) {
    const std::uint32_t size = reader.U32(at + 4);
    const std::size_t body = at + 8;
    // `body` is at most the file size here, so the subtraction cannot wrap, whereas `body + size`
    // could where size_t has 32 bits.
    if (size > reader.size() - body) {
      reader.Fail("expected a chunk of " + std::to_string(size) + " bytes at byte " + std::to_string(at) +
                  ", found the file ends after " + std::to_string(reader.size() - body));
    }
    // Other chunks are skipped; of repeated ones, the last counts.
    if (reader.Tag(at, "fmt ")) {
      format = ReadFormat(reader, body, size);
    } else if (reader.Tag(at, "data")) {
      dataAt = body;
      dataSize = size;
      haveData = true;
    }
    // A 5-byte chunk at 12 has its body at 20, so the next chunk starts at 26.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (!format) {
    reader.Fail("expected a WAV 'fmt ' chunk, found none");
  }
  if (!haveData) {
    reader.Fail("expected a WAV 'data' chunk, found none");
  }
  CheckFormat(reader, *format);
  // A partial frame at the end is dropped: 10 bytes in blocks of 4 give 2 frames.
  const std::size_t frames = dataSize / static_cast<std::size_t>(format->blockAlign);
  if (static_cast<double>(frames) / format->frequency > AudioClip::kMaxSeconds) {
    reader.Fail("expected a sound of at most " + std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) +
                " seconds");
  }
  const std::size_t bytesPerSample = static_cast<std::size_t>(format->bitsPerSample / 8);
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(format->channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Stays inside the data chunk, because the samples together take frames times blockAlign
    // bytes.
    samples[i] = ToSample(reader.At(dataAt + i * bytesPerSample), *format);
  }
  return std::make_shared<AudioClip>(name, format->channels, format->frequency, std::move(samples));
}

}  // namespace engine
