/*
 * Decodes RIFF WAVE bytes into a clip of float samples. ReadWaveFile loads the file up to a size
 * limit and hands the bytes to DecodeWave, which walks the chunks with a ByteReader. The "fmt "
 * chunk must come before "data", because CheckFormat's result decides how Samples reads the bytes.
 * Each failure ends the walk at once and comes back as a null clip with its reason.
 */
#include "content/assets/WaveFile.h"

#include <optional>
#include <string_view>
#include <vector>

#include "content/assets/FileBytes.h"

namespace content {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
// The rates every device plays; the synthesizer keeps to the same.
constexpr std::uint32_t kLowestSampleRate = 8000;
constexpr std::uint32_t kHighestSampleRate = 96000;

// Little-endian reads that stop at the end of the bytes instead of past it.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Left() const { return bytes_.size() - at_; }
  // Compares with what is left instead of adding to the position, so a huge count from the file
  // cannot overflow the sum.
  bool Has(std::size_t count) const { return count <= Left(); }
  // Tag, U16, U32 and Take do not check the length themselves: the caller must have asked Has, or
  // know the size, before calling them. The view points into the bytes and is not a copy.
  std::string_view Tag() {
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + at_);
    at_ += 4;
    return std::string_view(start, 4);
  }
  std::uint16_t U16() {
    const std::uint16_t value = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return value;
  }
  std::uint32_t U32() {
    // The low half is read in a statement of its own because the operands of | may be evaluated in
    // either order. The bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. The cast before the
    // shift keeps a high half of 0x8000 or more out of the sign bit of an int.
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
  }
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::span<const std::uint8_t> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }
  // Stops at the end, so a last chunk of odd length may lack its padding byte.
  void Skip(std::size_t count) { at_ += count < Left() ? count : Left(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

struct Format {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
};

WaveResult Problem(std::string problem) { return {nullptr, std::move(problem)}; }

// A chunk's tag for a message: bytes that are not plain text would reach
// the terminal as control codes, so they show as '?'.
std::string Printable(std::string_view tag) {
  std::string shown(tag);
  for (char& c : shown) {
    // Bytes from 0x80 up are caught either way: they are negative where char is signed, and above
    // '~' where it is not.
    if (c < ' ' || c > '~') c = '?';
  }
  return shown;
}

// Empty when the format is one we play.
std::string CheckFormat(std::span<const std::uint8_t> chunk, Format& format) {
  // The fields read below take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. A longer chunk is accepted and
  // its rest ignored.
  if (chunk.size() < 16) return "the \"fmt \" chunk is too short";
  ByteReader reader(chunk);
  const std::uint16_t encoding = reader.U16();
  // Fields are stored before they are checked, so the format may be used only when the returned
  // text is empty.
  format.channels = reader.U16();
  const std::uint32_t sampleRate = reader.U32();
  reader.U32();  // bytes per second: follows from the rest
  const std::uint16_t blockAlign = reader.U16();
  format.bitsPerSample = reader.U16();
  if (encoding != kPcmFormat) return "only PCM sound is supported, the file has encoding " + std::to_string(encoding);
  if (format.channels != 1 && format.channels != 2) {
    return "only mono or stereo sound is supported, the file has " + std::to_string(format.channels) + " channels";
  }
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
    return "only 8- or 16-bit samples are supported, the file has " + std::to_string(format.bitsPerSample) + " bits";
  }
  if (sampleRate < kLowestSampleRate || sampleRate > kHighestSampleRate) {
    return "the sample rate must be between " + std::to_string(kLowestSampleRate) + " and " +
           std::to_string(kHighestSampleRate) + " Hz, the file has " + std::to_string(sampleRate);
  }
  format.sampleRate = static_cast<int>(sampleRate);
  // A frame is one sample for each channel: 16-bit stereo needs 2 * 16 / 8 = 4 bytes.
  if (blockAlign != format.channels * format.bitsPerSample / 8) return "the frame size does not match the format";
  return "";
}

std::vector<float> Samples(std::span<const std::uint8_t> data, const Format& format) {
  std::vector<float> samples;
  ByteReader reader(data);
  if (format.bitsPerSample == 8) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255 about
    // 0.992.
    samples.reserve(data.size());
    while (reader.Has(1)) samples.push_back((static_cast<float>(reader.Take(1)[0]) - 128.0f) / 128.0f);
  } else {
    // 16-bit samples are signed: -32768 becomes -1 and 32767 just under 1. An odd last byte is
    // left out.
    samples.reserve(data.size() / 2);
    while (reader.Has(2)) samples.push_back(static_cast<float>(static_cast<std::int16_t>(reader.U16())) / 32768.0f);
  }
  return samples;
}

}  // namespace

WaveResult DecodeWave(std::span<const std::uint8_t> bytes, std::string name) {
  ByteReader reader(bytes);
  // Two tags and a size, 4 bytes each; the first chunk starts right after them.
  if (!reader.Has(12)) return Problem("the file is too short to be a WAVE file");
  const std::string_view riff = reader.Tag();
  reader.U32();  // the whole size, often wrong in the wild; each chunk is checked instead
  if (riff != "RIFF" || reader.Tag() != "WAVE") return Problem("the file is not a RIFF WAVE file");
  std::optional<Format> format;
  while (reader.Has(8)) {
    const std::string tag(reader.Tag());
    const std::uint32_t size = reader.U32();
    // Has to come before Take, which would otherwise cut a span reaching past the bytes.
    if (!reader.Has(size)) {
      return Problem("the \"" + Printable(tag) + "\" chunk claims " + std::to_string(size) + " bytes but only " +
                     std::to_string(reader.Left()) + " remain");
    }
    const std::span<const std::uint8_t> chunk = reader.Take(size);
    reader.Skip(size % 2);  // chunks are padded to an even length
    if (tag == "fmt ") {
      format.emplace();
      if (std::string problem = CheckFormat(chunk, *format); !problem.empty()) return Problem(std::move(problem));
    } else if (tag == "data") {
      if (!format) return Problem("the \"data\" chunk comes before the \"fmt \" chunk");
      std::vector<float> samples = Samples(chunk, *format);
      if (samples.size() < static_cast<std::size_t>(format->channels)) return Problem("the file holds no samples");
      // The first "data" chunk ends the walk, so later chunks are not looked at. Chunks with other
      // tags have simply been stepped over.
      return {std::make_shared<const engine::SoundClip>(std::move(name), std::move(samples), format->channels,
                                                        format->sampleRate),
              ""};
    }
  }
  return Problem(format ? "the file has no \"data\" chunk" : "the file has no \"fmt \" chunk");
}

WaveResult ReadWaveFile(const std::filesystem::path& file, std::string name) {
  FileBytes read = ReadFileBytes(file, kLargestWaveFile, "a sound");
  if (!read.problem.empty()) return Problem(std::move(read.problem));
  return DecodeWave(read.bytes, std::move(name));
}

}  // namespace content
