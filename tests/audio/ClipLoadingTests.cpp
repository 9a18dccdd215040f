/*
 * Makes sound files in memory and checks what the readers turn them into. WAV files are put
 * together field by field and handed straight to ReadWav, so a test can spoil a single field. Ogg
 * files come from the Vorbis encoder and go through a scratch content folder and the asset loader,
 * the way the game loads them. Files that cannot be used must end in a ContentError that tells
 * which file it was. The last test loads the WAV files shipped with the game.
 */
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/WavReader.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Appends the low 16 bits, low byte first as WAV requires: 0x1234 becomes 34 12. Higher bits are
// dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, so that the four bytes together are little-endian whatever the host's byte
// order.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Copies exactly four characters and no terminator; the tag must be at least that long.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// The defaults describe a valid 16-bit mono file. The tests fill this in by position, so the order
// of the fields is part of how it is used.
struct WavShape {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right one
};

// Builds a whole WAV file around the given sample bytes: the RIFF header, a 16-byte format chunk,
// a chunk to be skipped, then the data chunk last. The data is not checked against the shape.
std::vector<std::uint8_t> Wav(const WavShape& shape, const std::vector<std::uint8_t>& data) {
  // The block size is the bytes of one sample for all channels together: 2 channels * 16 bits / 8
  // = 4. Zero or more in blockAlign replaces it, which lets a test write a wrong one.
  const std::uint32_t align =
      shape.blockAlign >= 0 ? static_cast<std::uint32_t>(shape.blockAlign) : shape.channels * shape.bits / 8u;
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, shape.tag);
  Put16(out, shape.channels);
  Put32(out, shape.rate);
  Put32(out, shape.rate * align);
  Put16(out, align);
  Put16(out, shape.bits);
  PutTag(out, "LIST");  // a chunk the reader must step over
  Put32(out, 3);
  out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Copies the floats bit for bit in the host's byte order, which matches WAV on a little-endian
// machine.
std::vector<std::uint8_t> FloatBytes(std::initializer_list<float> values) {
  std::vector<std::uint8_t> bytes(values.size() * 4);
  std::memcpy(bytes.data(), std::data(values), bytes.size());
  return bytes;
}

TEST(WavFiles, EverySampleFormatDecodesToTheSame16BitValues) {
  struct Case {
    const char* name;
    WavShape shape;
    std::vector<std::uint8_t> data;
    std::vector<std::int16_t> expected;
  };
  // 8-bit samples are unsigned around 0x80: (0xC0 - 0x80) * 256 = 16384. Wider integers keep their
  // top 16 bits, so the 24-bit bytes FF 00 40 give 0x4000 = 16384. Floats are scaled by 32767,
  // rounded and clamped: 0.5 gives 16383.5 and so 16384, -1 gives -32767, and 2 is held at 32767.
  const std::vector<Case> cases{
      {"8-bit", {1, 1, 8000, 8}, {0x80, 0xC0, 0x00}, {0, 16384, -32768}},
      {"16-bit stereo", {1, 2, 8000, 16}, {0x00, 0x40, 0x00, 0xC0}, {16384, -16384}},
      {"24-bit", {1, 1, 8000, 24}, {0xFF, 0x00, 0x40, 0x00, 0x00, 0x80}, {16384, -32768}},
      {"32-bit", {1, 1, 8000, 32}, {0, 0, 0x00, 0x40}, {16384}},
      {"float", {3, 1, 8000, 32}, FloatBytes({0.5f, -1.0f, 2.0f}), {16384, -32767, 32767}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = ReadWav(Wav(c.shape, c.data), "audio/test.wav");
    EXPECT_EQ(clip->channels(), c.shape.channels);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), c.expected);
  }
}

TEST(WavFiles, AMalformedFileIsRefusedWithItsNameAndTheFault) {
  const std::vector<std::uint8_t> sound{0, 0, 0, 0};
  std::vector<std::uint8_t> cut = Wav({}, sound);
  // The data chunk still announces 4 bytes, but 2 are left.
  cut.erase(cut.end() - 2, cut.end());
  std::vector<std::uint8_t> noData = Wav({}, sound);
  // The file ends with the data tag, its size and 4 sample bytes, 12 bytes in all, so this
  // overwrites the tag. The chunk stays well formed but is no longer the one the reader needs.
  std::memcpy(noData.data() + noData.size() - 12, "junk", 4);
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* fault;
  };
  // The messages also fix the order of the checks: the case with format tag 2 has an odd bit depth
  // as well, yet the tag must be reported. In the last case 2 channels of 2 bytes need a block
  // size of 4, and the file says 2.
  const std::vector<Case> cases{
      {{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0},
       "expected a WAV file (RIFF ... WAVE), found something else"},
      {cut, "expected a chunk of 4 bytes at byte"},
      {noData, "expected a WAV 'data' chunk, found none"},
      {Wav({1, 3, 8000, 16}, {0, 0, 0, 0, 0, 0}), "expected 1 or 2 channels, found 3"},
      {Wav({2, 1, 8000, 4}, sound), "expected PCM or float WAV data, found format tag 2"},
      {Wav({1, 1, 8000, 12}, sound),
       "expected 8, 16, 24 or 32-bit PCM or 32-bit float samples, found 12-bit"},
      {Wav({1, 1, 0, 16}, sound), "expected a sample rate above 0, found 0"},
      {Wav({1, 2, 8000, 16, 2}, sound), "expected a block size of 4 bytes, found 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    try {
      (void)ReadWav(c.bytes, "audio/bad.wav");
      // Reached when nothing was thrown; without it a reader that accepts the bad file would pass
      // the test.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), "audio/bad.wav");
      EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
    }
  }
}

// Encodes `seconds` of a 440 Hz tone as Ogg Vorbis.
std::vector<std::uint8_t> OggTone(int channels, long rate, double seconds) {
  vorbis_info info;
  vorbis_info_init(&info);
  EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.3f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The number is the stream's serial number. The file holds a single stream, so any value would
  // do.
  ogg_stream_init(&stream, 7);
  std::vector<std::uint8_t> bytes;
  ogg_page page;
  // Header and body of a page lie in separate buffers owned by the stream and are reused by later
  // calls, so both are copied at once.
  const auto take = [&](const ogg_page& taken) {
    bytes.insert(bytes.end(), taken.header, taken.header + taken.header_len);
    bytes.insert(bytes.end(), taken.body, taken.body + taken.body_len);
  };
  ogg_packet header;
  ogg_packet commentPacket;
  ogg_packet codePacket;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codePacket);
  // Flush, not pageout, forces the three header packets out even though they do not fill a page:
  // in Ogg Vorbis the audio has to begin on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) {
    take(page);
  }
  const int frames = static_cast<int>(seconds * static_cast<double>(rate));
  // The encoder hands out one array per channel, not interleaved samples, with room for the whole
  // tone at once.
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) {
    for (int channel = 0; channel < channels; ++channel) {
      buffer[channel][i] =
          0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * i / static_cast<double>(rate)));
    }
  }
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of the stream; without it the encoder would hold back the
  // last samples waiting for more.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  // Each block is analysed, passed through the bitrate manager and taken out as packets, and the
  // packets are gathered into pages. A page is copied as soon as it is complete.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) {
        take(page);
      }
    }
  }
  // Whatever did not fill a last page is still in the stream and is written out here.
  while (ogg_stream_flush(&stream, &page) != 0) {
    take(page);
  }
  // The block and encoder state refer to the info structure, so that one is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

TEST(OggFiles, DecodeThroughTheAssetLoaderAndDamageIsReported) {
  ScratchFolder content;
  content.Write("audio/tone.ogg", OggTone(2, 22050, 0.5));
  std::vector<std::uint8_t> damaged = OggTone(1, 22050, 0.5);
  // 200 bytes end within the Vorbis headers, so the decoder cannot even be set up.
  damaged.resize(200);
  content.Write("audio/damaged.ogg", damaged);
  TestWorld test(content.root());
  RegisterAudio(test.world());

  const auto clip = AssetsOf(test.world()).Load<AudioClip>("audio/tone.ogg");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_NEAR(clip->length(), 0.5, 0.01);
  double energy = 0;
  for (std::int16_t sample : clip->samples()) {
    // The mean of the squares is taken in double, where the sum cannot overflow as it would in 16
    // or 32 bits. A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, once scaled by
    // 32768.
    energy += static_cast<double>(sample) * sample;
  }
  const double rms = std::sqrt(energy / static_cast<double>(clip->samples().size())) / 32768.0;
  EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.05) << "the tone came through";

  EXPECT_THROW((void)AssetsOf(test.world()).Load<AudioClip>("audio/damaged.ogg"), ContentError);
}

TEST(AudioClips, TheLoaderRefusesOtherFilesByName) {
  ScratchFolder content;
  // The bytes are no sound at all; the message expected below is about the ending of the name, not
  // the content.
  content.Write("audio/music.mp3", {1, 2, 3});
  try {
    (void)LoadAudioClip(content.root() / "audio/music.mp3", "audio/music.mp3");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& error) {
    EXPECT_STREQ(error.what(), "audio/music.mp3: at /: expected a sound file ending in .wav or .ogg");
  }
  EXPECT_THROW((void)LoadAudioClip(content.root() / "audio/missing.wav", "audio/missing.wav"), ContentError);
}

TEST(AudioClips, EveryShippedSoundLoadsAsAShortClip) {
  TestWorld test;
  RegisterAudio(test.world());
  const std::filesystem::path folder = TestWorld::DefaultContentRoot() / "audio";
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".wav") {
      continue;
    }
    // Asset paths are relative to the content root and use forward slashes on any platform, hence
    // generic_string.
    const std::string path = "audio/" + std::filesystem::relative(entry.path(), folder).generic_string();
    SCOPED_TRACE(path);
    const auto clip = AssetsOf(test.world()).Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.02);
    EXPECT_LT(clip->length(), 1.5);
    ++count;
  }
  // Without this an empty folder would pass, since the loop would have checked nothing.
  EXPECT_GT(count, 0) << "no sounds under " << folder;
}

}  // namespace
}  // namespace engine::testing
