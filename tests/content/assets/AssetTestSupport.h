/*
 * Shared helpers for the asset tests: they put files in a temporary folder, build WAV files byte
 * by byte, and parse JSON into a node whose errors can be examined afterwards. WaveFile stacks the
 * smaller writers, from numbers to chunks to the RIFF wrapper. A failure test runs a reader on a
 * ParsedNode first and then passes it to ExpectFirstProblem.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/JsonNode.h"
#include "platform/TemporaryFolder.h"

namespace content::testing {

using platform::test::TemporaryFolder;

inline void WriteFile(const TemporaryFolder& folder, const std::string& relative, const std::string& bytes) {
  const std::filesystem::path file = folder.Path() / relative;
  std::filesystem::create_directories(file.parent_path());
  platform::test::WriteText(file, bytes);
}

// The defaults describe plain PCM, which is encoding 1 in a WAV file.
struct WaveFormat {
  std::uint16_t encoding = 1;
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 8000;
  std::uint16_t bits = 16;
};

// Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
inline void PutU16(std::string& bytes, std::uint32_t value) {
  bytes += static_cast<char>(value & 0xff);
  bytes += static_cast<char>((value >> 8) & 0xff);
}

inline void PutU32(std::string& bytes, std::uint32_t value) {
  PutU16(bytes, value & 0xffff);
  PutU16(bytes, value >> 16);
}

inline std::string Chunk(std::string_view tag, std::string_view body) {
  std::string bytes(tag);
  PutU32(bytes, static_cast<std::uint32_t>(body.size()));
  bytes += body;
  // Chunks start at even offsets, so an odd body gets a padding byte that the size does not count:
  // 3 bytes are declared as 3 but fill 4.
  if (body.size() % 2 == 1) bytes += '\0';
  return bytes;
}

inline std::string FormatChunk(const WaveFormat& format) {
  std::string body;
  PutU16(body, format.encoding);
  PutU16(body, format.channels);
  PutU32(body, format.sampleRate);
  // Bytes for one sample of every channel: 1 x 16 / 8 = 2, hence 16000 bytes a second by default.
  const std::uint32_t frame = format.channels * format.bits / 8u;
  PutU32(body, format.sampleRate * frame);
  PutU16(body, frame);
  PutU16(body, format.bits);
  return Chunk("fmt ", body);
}

inline std::string Riff(std::string_view chunks) {
  std::string bytes("RIFF");
  // Counts "WAVE" and the chunks, but not the tag and this size.
  PutU32(bytes, static_cast<std::uint32_t>(4 + chunks.size()));
  return bytes + "WAVE" + std::string(chunks);
}

inline std::string Pcm16(const std::vector<std::int16_t>& samples) {
  std::string body;
  for (std::int16_t sample : samples) PutU16(body, static_cast<std::uint16_t>(sample));
  return body;
}

// A whole file: format, then the samples.
inline std::string WaveFile(const WaveFormat& format, std::string_view data) {
  return Riff(FormatChunk(format) + Chunk("data", data));
}

// Parses JSON text and keeps what a reader needs alive together.
struct ParsedNode {
  explicit ParsedNode(std::string_view text, std::string pointer = "/assets")
      : json(Json::parse(text)), errors("stage.json"), node(json, std::move(pointer), errors) {}

  std::string Problems() const {
    std::string all;
    for (const StageError& error : errors.All()) all += error.pointer + ": " + error.message + "\n";
    return all;
  }

  // Keep this order: members are initialised as declared, and node is built from the two above it.
  Json json;
  ErrorList errors;
  JsonNode node;
};

// A document that must fail, where and why.
struct ProblemCase {
  const char* json;
  const char* pointer;
  const char* message;  // a part of it
};

// ASSERT_FALSE returns only from this function; the calling test goes on. Later errors are not
// compared.
inline void ExpectFirstProblem(const ParsedNode& parsed, const ProblemCase& expected) {
  ASSERT_FALSE(parsed.errors.Empty());
  const StageError& error = parsed.errors.All().front();
  EXPECT_EQ(error.pointer, expected.pointer) << parsed.Problems();
  EXPECT_NE(error.message.find(expected.message), std::string::npos) << error.message;
}

}  // namespace content::testing
