#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/render/Picture.h"
#include "render/gl/GlFunctions.h"

namespace render {

// How a shader reads a texture's colour channels: decoded to linear light
// (for scene surfaces, lit in linear) or as the sRGB values stored (for
// drawing straight onto the screen).
enum class TextureEncoding { Linear, AsStored };

// A GL texture of RGBA8 pixels, first row at the top, repeating and
// mipmapped.
class Texture {
 public:
  Texture(int width, int height, const std::uint8_t* rgba, TextureEncoding encoding);
  // The picture's pixels, or one texel of its colour when it has none.
  static std::unique_ptr<Texture> FromPicture(const engine::Picture& picture, TextureEncoding encoding);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Bind(int unit) const;

 private:
  GLuint id_ = 0;
  int width_;
  int height_;
};

// Each picture uploaded once, on first use, and kept while the cache lives.
class TextureCache {
 public:
  const Texture& For(const std::shared_ptr<const engine::Picture>& picture, TextureEncoding encoding);
  // One white texel, for a surface with no picture.
  const Texture& White(TextureEncoding encoding);

 private:
  using Key = std::pair<const engine::Picture*, TextureEncoding>;
  struct Entry {
    std::shared_ptr<const engine::Picture> picture;  // keeps the key's address unique
    std::unique_ptr<Texture> texture;
  };
  std::map<Key, Entry> entries_;
};

}  // namespace render
