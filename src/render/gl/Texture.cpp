/*
 * Uploads pictures as GL textures and hands them out from a cache. TextureCache::For looks up a
 * picture's address together with the encoding and, on a miss, has Texture::FromPicture build the
 * texture. The cache owns what it builds and drops nothing before its own end, so the references
 * it returns last as long as it does.
 */
#include "render/gl/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

std::uint8_t ToByte(float channel) {
  // Clamping first keeps channels above 1 or below 0 from wrapping in the cast; 0.5 gives 127.5,
  // which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

const engine::Picture& WhitePicture() {
  static const engine::Picture white;
  return white;
}

}  // namespace

Texture::Texture(int width, int height, const std::uint8_t* rgba, TextureEncoding encoding)
    : width_(width), height_(height) {
  const GlFunctions& g = gl();
  g.GenTextures(1, &id_);
  g.BindTexture(GL_TEXTURE_2D, id_);
  g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The sRGB format decodes only red, green and blue when sampled; alpha is read as stored in both
  // formats.
  const GLint format = encoding == TextureEncoding::Linear ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  g.TexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  g.GenerateMipmap(GL_TEXTURE_2D);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

std::unique_ptr<Texture> Texture::FromPicture(const engine::Picture& picture, TextureEncoding encoding) {
  // TexImage2D reads this many bytes whatever the buffer holds, so pixels of another size must not
  // reach it: a 2 by 2 picture needs exactly 16. Casting before multiplying keeps the product out
  // of int.
  const auto expected = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
  if (picture.pixels && picture.width > 0 && picture.height > 0 && picture.pixels->size() == expected) {
    return std::make_unique<Texture>(picture.width, picture.height, picture.pixels->data(), encoding);
  }
  const engine::Color& color = picture.color;
  const std::array<std::uint8_t, 4> texel{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  return std::make_unique<Texture>(1, 1, texel.data(), encoding);
}

Texture::~Texture() { gl().DeleteTextures(1, &id_); }

void Texture::Bind(int unit) const {
  gl().ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  gl().BindTexture(GL_TEXTURE_2D, id_);
}

const Texture& TextureCache::For(const std::shared_ptr<const engine::Picture>& picture, TextureEncoding encoding) {
  if (!picture) return White(encoding);
  // A miss inserts an empty entry, filled below. One picture asked for in both encodings gets two
  // textures.
  Entry& entry = entries_[{picture.get(), encoding}];
  if (!entry.texture) {
    entry.picture = picture;
    entry.texture = Texture::FromPicture(*picture, encoding);
  }
  return *entry.texture;
}

const Texture& TextureCache::White(TextureEncoding encoding) {
  Entry& entry = entries_[{&WhitePicture(), encoding}];
  if (!entry.texture) entry.texture = Texture::FromPicture(WhitePicture(), encoding);
  return *entry.texture;
}

}  // namespace render
