/*
 * Builds wave files in memory from small helpers and checks what the decoder makes of them. A
 * result carries either a clip or a problem text, so the tests look at the clip first and print
 * the problem when it is missing. Good files must come out as floats in [-1, 1), and each bad one
 * must be refused with words that name its own mistake.
 */
#include <gtest/gtest.h>

#include "content/assets/AssetTestSupport.h"
#include "content/assets/WaveFile.h"

namespace content {
namespace {

using testing::Chunk;
using testing::FormatChunk;
using testing::Pcm16;
using testing::Riff;
using testing::WaveFile;
using testing::WaveFormat;

// Views the string's bytes without copying them, so the string must outlive the call. The clip's
// name is fixed to "hit".
WaveResult Decode(const std::string& bytes) {
  return DecodeWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "hit");
}

TEST(WaveFileTest, DecodesSixteenBitMono) {
  const WaveResult wave = Decode(WaveFile({}, Pcm16({0, 16384, -32768, 32767})));
  ASSERT_TRUE(wave.clip) << wave.problem;
  EXPECT_EQ(wave.clip->Name(), "hit");
  EXPECT_EQ(wave.clip->Channels(), 1);
  EXPECT_EQ(wave.clip->SampleRate(), 8000);
  // Samples are divided by 32768, so 16384 gives 0.5 and -32768 exactly -1, while the largest
  // value, 32767, stays just below 1.
  EXPECT_EQ(wave.clip->Samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
  EXPECT_FLOAT_EQ(wave.clip->Length(), 4.0f / 8000.0f);
}

TEST(WaveFileTest, DecodesEightBitStereoAndSkipsOtherChunks) {
  const WaveFormat format{1, 2, 11025, 8};
  // An odd-sized chunk before the format tests the padding byte.
  const std::string bytes =
      Riff(Chunk("LIST", "abc") + FormatChunk(format) + Chunk("data", std::string("\x80\x00\xc0\xff", 4)));
  const WaveResult wave = Decode(bytes);
  ASSERT_TRUE(wave.clip) << wave.problem;
  EXPECT_EQ(wave.clip->Channels(), 2);
  EXPECT_EQ(wave.clip->FrameCount(), 2u);
  // Eight-bit samples are unsigned with silence at 128: 0xc0 is 192, and (192 - 128) / 128 = 0.5.
  // Left and right alternate, so four bytes make two frames.
  EXPECT_EQ(wave.clip->Samples(), (std::vector<float>{0.0f, -1.0f, 0.5f, 127.0f / 128.0f}));
}

TEST(WaveFileTest, RefusesBrokenAndUnsupportedFiles) {
  const std::string good = WaveFile({}, Pcm16({1, 2, 3, 4}));
  std::string oversize = Riff(FormatChunk({}) + "data");
  // A size this close to the 32-bit limit would wrap around if it were added to a position in 32
  // bits, and the chunk would seem to fit.
  testing::PutU32(oversize, 0xfffffff0u);
  oversize += Pcm16({1, 2});
  // A tag that would drive the terminal the message is printed on.
  std::string escape = Riff(FormatChunk({}) + "\x1b[2J");
  testing::PutU32(escape, 100);
  std::string noFrameSize = good;
  // Offset 32 is the 12-byte RIFF header, the 8-byte chunk header and 12 bytes of format fields
  // before the block align.
  noFrameSize.replace(32, 2, 2, '\0');  // the format's block align
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  };
  // Four 16-bit samples take 8 bytes, so cutting 3 leaves 5. The "no samples" file has 2 bytes
  // where a stereo frame needs 4, so it holds no whole frame. Without its top bit, 0x80001f40
  // would read as 8000.
  const Case cases[] = {
      {"empty", "", "too short"},
      {"not riff", "RIFX" + good.substr(4), "not a RIFF WAVE"},
      {"cut in the data", good.substr(0, good.size() - 3), "claims 8 bytes but only 5 remain"},
      {"cut in a header", good.substr(0, 14), "no \"fmt \" chunk"},
      {"oversize chunk", oversize, "claims 4294967280 bytes"},
      {"compressed", WaveFile({3, 1, 8000, 16}, Pcm16({1})), "only PCM"},
      {"escape tag", escape, "the \"?[2J\" chunk claims 100 bytes"},
      {"no channels", WaveFile({1, 0, 8000, 16}, Pcm16({1})), "0 channels"},
      {"no frame size", noFrameSize, "frame size"},
      {"surround", WaveFile({1, 6, 8000, 16}, Pcm16({1, 2, 3, 4, 5, 6})), "mono or stereo"},
      {"24 bit", WaveFile({1, 1, 8000, 24}, "abc"), "8- or 16-bit"},
      {"no rate", WaveFile({1, 1, 0, 16}, Pcm16({1})), "sample rate"},
      // The top bit set must not fold into a plausible rate.
      {"forged rate", WaveFile({1, 1, 0x80001f40u, 16}, Pcm16({1})), "sample rate"},
      {"absurd rate", WaveFile({1, 1, 50000000, 16}, Pcm16({1})), "sample rate"},
      {"crawling rate", WaveFile({1, 1, 1, 16}, Pcm16({1})), "sample rate"},
      {"short format", Riff(Chunk("fmt ", "abcd") + Chunk("data", "ab")), "too short"},
      {"data first", Riff(Chunk("data", "ab") + FormatChunk({})), "before the \"fmt \""},
      {"no data", Riff(FormatChunk({})), "no \"data\" chunk"},
      {"no samples", WaveFile({1, 2, 8000, 16}, Pcm16({1})), "no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveResult wave = Decode(c.bytes);
    EXPECT_FALSE(wave.clip);
    EXPECT_NE(wave.problem.find(c.problem), std::string::npos) << wave.problem;
  }
}

TEST(WaveFileTest, RefusesAFileTooLargeBeforeReadingIt) {
  const testing::TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "huge.wav";
  testing::WriteFile(folder, "huge.wav", WaveFile({}, Pcm16({1, 2})));
  // The file still begins as a well-formed wave, and growing it to one byte over the limit makes
  // its size the reason for the refusal.
  std::filesystem::resize_file(file, kLargestWaveFile + 1);
  const WaveResult wave = ReadWaveFile(file, "huge");
  EXPECT_FALSE(wave.clip);
  EXPECT_NE(wave.problem.find("more than"), std::string::npos) << wave.problem;
}

}  // namespace
}  // namespace content
