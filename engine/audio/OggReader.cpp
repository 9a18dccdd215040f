/*
 * Decodes a whole in-memory Ogg Vorbis file into 16-bit samples, channels interleaved, for a new
 * AudioClip. vorbisfile pulls the bytes through ReadBytes, Seek and Tell, which share one
 * MemoryStream cursor. ReadOgg opens the stream, checks its format and length, then decodes until
 * nothing is left; what it finds wrong is thrown as a ContentError, and OpenFile frees the decoder
 * on the way out.
 */
#include "engine/audio/OggReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

// vorbisfile reads through callbacks; this one serves a file already in memory.
struct MemoryStream {
  // Borrowed, so the vector must outlive the decoder.
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

// Counts like fread: whole items of `size` bytes, with 0 meaning the end. Seek keeps `at` within
// the file, so `left` cannot wrap below zero.
std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* source) {
  auto& stream = *static_cast<MemoryStream*>(source);
  const std::size_t wanted = size * count;
  const std::size_t left = stream.bytes->size() - stream.at;
  const std::size_t given = std::min(wanted, left);
  std::memcpy(into, stream.bytes->data() + stream.at, given);
  stream.at += given;
  return size == 0 ? 0 : given / size;
}

// With 1000 bytes, an offset of -100 from SEEK_END lands at 900. Landing exactly on the end is
// allowed; a refused target leaves the cursor where it was.
int Seek(void* source, ogg_int64_t offset, int whence) {
  auto& stream = *static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(stream.bytes->size());
  ogg_int64_t target = offset;
  if (whence == SEEK_CUR) {
    target += static_cast<ogg_int64_t>(stream.at);
  } else if (whence == SEEK_END) {
    target += size;
  }
  if (target < 0 || target > size) {
    return -1;
  }
  stream.at = static_cast<std::size_t>(target);
  return 0;
}

long Tell(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// Closes the decoder however the decoding ends.
struct OpenFile {
  OggVorbis_File file{};
  ~OpenFile() { ov_clear(&file); }
};

}  // namespace

std::shared_ptr<AudioClip> ReadOgg(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  const auto fail = [&name](const std::string& what) { throw ContentError(name, "", what); };
  MemoryStream stream{&bytes};
  // No close callback, because the bytes belong to the caller.
  const ov_callbacks callbacks{&ReadBytes, &Seek, nullptr, &Tell};
  // Declared after `stream`, so ov_clear runs while the stream it points to still exists.
  OpenFile open;
  if (ov_open_callbacks(&stream, &open.file, nullptr, 0, callbacks) != 0) {
    // A failed open has cleaned up after itself: leave ov_clear nothing to free twice.
    std::memset(&open.file, 0, sizeof open.file);
    fail("expected an Ogg Vorbis file, found something vorbisfile cannot read");
  }
  const vorbis_info* info = ov_info(&open.file, -1);
  if (!info || info->channels < 1 || info->channels > AudioClip::kMaxChannels || info->rate <= 0) {
    fail("expected 1 or 2 channels at a positive sample rate, found " +
         std::to_string(info ? info->channels : 0) + " channels at " + std::to_string(info ? info->rate : 0) +
         " Hz");
  }
  const int channels = info->channels;
  const long rate = info->rate;
  // Negative when the length cannot be told; the limit inside the decoding loop then does the job
  // alone.
  const ogg_int64_t totalFrames = ov_pcm_total(&open.file, -1);
  if (totalFrames > 0 &&
      static_cast<double>(totalFrames) / static_cast<double>(rate) > AudioClip::kMaxSeconds) {
    fail("expected a sound of at most " + std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) +
         " seconds");
  }
  std::vector<std::int16_t> samples;
  samples.reserve(totalFrames > 0 ? static_cast<std::size_t>(totalFrames * channels) : 0);
  char buffer[8192];
  int section = 0;
  const std::size_t maxSamples =
      static_cast<std::size_t>(AudioClip::kMaxSeconds * static_cast<double>(rate)) *
      static_cast<std::size_t>(channels);
  for (;;) {
    // Asks for little-endian, 2-byte, signed samples. The result is in bytes: 0 at the end,
    // negative for damage.
    const long got = ov_read(&open.file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) {
      break;
    }
    if (got < 0) {
      fail("expected a whole Ogg Vorbis stream, found damaged data after " +
           std::to_string(samples.size() / static_cast<std::size_t>(channels)) + " frames");
    }
    // Chained streams may switch format midway, but the clip holds a single channel count and
    // rate.
    const vorbis_info* now = ov_info(&open.file, section);
    if (!now || now->channels != channels || now->rate != rate) {
      fail("expected one channel count and sample rate throughout, found a stream that changes them");
    }
    const std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
    const std::size_t start = samples.size();
    samples.resize(start + count);
    std::memcpy(samples.data() + start, buffer, count * sizeof(std::int16_t));
    if (samples.size() > maxSamples) {
      fail("expected a sound of at most " + std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) +
           " seconds");
    }
  }
  // Keeps whole frames only: 5 stereo samples would become 4.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  return std::make_shared<AudioClip>(name, channels, static_cast<int>(rate), std::move(samples));
}

}  // namespace engine
