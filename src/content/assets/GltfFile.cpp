#include "content/assets/GltfFile.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <span>
#include <string_view>

#include "content/StageFile.h"
#include "content/assets/FileBytes.h"

namespace content {

namespace {

using Bytes = std::span<const std::uint8_t>;

GltfFile Refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

constexpr std::size_t kGlbHeader = 20;  // magic, version, length, then the JSON chunk's length and type

bool IsBinary(Bytes bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0; }

std::uint32_t U32At(Bytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The JSON text of a .glb or a .gltf; nothing for a binary file whose
// header does not match its size (a cut file).
std::optional<std::string_view> JsonText(Bytes bytes) {
  const auto* chars = reinterpret_cast<const char*>(bytes.data());
  if (!IsBinary(bytes)) return std::string_view(chars, bytes.size());
  if (bytes.size() < kGlbHeader || U32At(bytes, 8) != bytes.size()) return std::nullopt;
  const std::uint32_t jsonLength = U32At(bytes, 12);
  if (jsonLength > bytes.size() - kGlbHeader) return std::nullopt;
  return std::string_view(chars + kGlbHeader, jsonLength);
}

bool IsUnsigned(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_unsigned();
}

std::uint64_t UnsignedOr(const Json& object, const char* key, std::uint64_t fallback) {
  return IsUnsigned(object, key) ? object.at(key).get<std::uint64_t>() : fallback;
}

// The reader trusts a buffer view to lie inside its buffer when it takes an
// image from one, so every view is held to its buffer's declared length
// (which the reader does check the data against) before it starts.
std::string ViewsOutsideTheirBuffers(const Json& document) {
  if (!document.is_object() || !document.contains("bufferViews")) return "";
  const Json& views = document.at("bufferViews");
  const Json& buffers = document.contains("buffers") ? document.at("buffers") : Json::array();
  if (!views.is_array() || !buffers.is_array()) return "\"bufferViews\" and \"buffers\" must be lists";
  for (std::size_t index = 0; index < views.size(); ++index) {
    const Json& view = views[index];
    const std::string name = "buffer view " + std::to_string(index);
    if (!view.is_object() || !IsUnsigned(view, "buffer") || !IsUnsigned(view, "byteLength")) {
      return name + " needs a \"buffer\" and a \"byteLength\"";
    }
    const std::uint64_t buffer = view.at("buffer").get<std::uint64_t>();
    if (buffer >= buffers.size() || !buffers[buffer].is_object() || !IsUnsigned(buffers[buffer], "byteLength")) {
      return name + " names buffer " + std::to_string(buffer) + ", which the file lacks";
    }
    const std::uint64_t bufferLength = buffers[buffer].at("byteLength").get<std::uint64_t>();
    const std::uint64_t offset = UnsignedOr(view, "byteOffset", 0);
    const std::uint64_t length = view.at("byteLength").get<std::uint64_t>();
    if (offset > bufferLength || length > bufferLength - offset) {
      return name + " reaches past the end of buffer " + std::to_string(buffer);
    }
  }
  return "";
}

// What the JSON part must be before the reader sees it: well formed, not so
// deep that the reader's recursion could run out of stack, and with views
// inside their buffers.
std::string JsonProblem(std::string_view text) {
  // A document takes many times its text's size, as a stage's does.
  if (text.size() > kLargestStageFile) {
    return "its JSON is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(kLargestStageFile) +
           " a model's may have";
  }
  ErrorList errors("model");
  const std::optional<Json> document = ParseStageText(text, errors);
  if (!errors.Empty()) {
    const StageError& first = errors.All().front();
    return "its JSON is not valid: " + (first.pointer.empty() ? "" : first.pointer + ": ") + first.message;
  }
  if (!document->is_object()) return "its JSON is not an object";
  return ViewsOutsideTheirBuffers(*document);
}

// The file-system hooks the reader is given: only files inside the stage's
// folder, and no more bytes in all than a model may have.
struct FileAccess {
  const AssetFolder* folder;
  std::string modelPath;
  std::uintmax_t bytesLeft;
  std::string problem;  // the first file refused
};

AssetFolder::Resolved ResolveFor(FileAccess& access, const std::string& uri) {
  AssetFolder::Resolved resolved = ResolveBeside(*access.folder, access.modelPath, uri);
  if (!resolved.file && access.problem.empty()) access.problem = "its buffer \"" + uri + "\": " + resolved.problem;
  return resolved;
}

bool FileExists(const std::string& uri, void* user) {
  return ResolveFor(*static_cast<FileAccess*>(user), uri).file.has_value();
}

std::string ExpandFilePath(const std::string& uri, void*) { return uri; }

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& uri, void* user) {
  FileAccess& access = *static_cast<FileAccess*>(user);
  const AssetFolder::Resolved resolved = ResolveFor(access, uri);
  if (!resolved.file) return false;
  FileBytes read = ReadFileBytes(*resolved.file, access.bytesLeft, "a model and its buffers together");
  if (!read.problem.empty()) {
    if (access.problem.empty()) access.problem = "its buffer \"" + uri + "\": " + read.problem;
    *err = read.problem;
    return false;
  }
  access.bytesLeft -= read.bytes.size();
  *out = std::move(read.bytes);
  return true;
}

bool WriteWholeFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Keeps an embedded image's encoded bytes: decoding waits until a mesh uses
// the image.
bool KeepEncoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
  image->image.assign(bytes, bytes + size);
  return true;
}

// The reader's messages run over several lines; the first says enough.
std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "it is not a valid glTF file" : "it is not a valid glTF file: " + line.substr(0, 200);
}

GltfFile Load(Bytes bytes, FileAccess& access) {
  tinygltf::TinyGLTF reader;
  reader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &access});
  reader.SetImageLoader(&KeepEncoded, nullptr);
  tinygltf::Model model;
  std::string error;
  std::string warning;
  bool read = false;
  // A forged length can make the reader index an empty list with at().
  try {
    read = IsBinary(bytes)
               ? reader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                             static_cast<unsigned>(bytes.size()), "")
               : reader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<unsigned>(bytes.size()), "");
  } catch (const std::exception& thrown) {
    return Refuse(FirstLine(thrown.what()));
  }
  if (!read) return Refuse(access.problem.empty() ? FirstLine(error) : access.problem);
  return {std::move(model), ""};
}

}  // namespace

AssetFolder::Resolved ResolveBeside(const AssetFolder& folder, const std::string& modelPath, const std::string& uri) {
  const std::filesystem::path beside = std::filesystem::path(modelPath).parent_path() / uri;
  return folder.Resolve(beside.lexically_normal().generic_string());
}

GltfFile ReadGltfFile(const AssetFolder& folder, const std::string& path) {
  const AssetFolder::Resolved resolved = folder.Resolve(path);
  if (!resolved.file) return Refuse(resolved.problem);
  FileBytes read = ReadFileBytes(*resolved.file, kLargestModel, "a model");
  if (!read.problem.empty()) return Refuse(std::move(read.problem));
  const std::optional<std::string_view> json = JsonText(read.bytes);
  if (!json) return Refuse("it is a binary glTF file whose header does not match its size (a cut file?)");
  if (std::string problem = JsonProblem(*json); !problem.empty()) return Refuse(std::move(problem));
  FileAccess access{&folder, path, kLargestModel - read.bytes.size(), ""};
  return Load(read.bytes, access);
}

}  // namespace content
