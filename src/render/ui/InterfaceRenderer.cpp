/*
 * Draws the interface in two steps each frame: it builds the list of triangles, then sends them to
 * the GPU in one buffer and issues a draw call for each batch that is not empty. The font, the
 * picture atlas and the GL objects live together in Parts, which the first Draw makes, so
 * constructing a renderer touches no GL state. The list must be built first, because that can pack
 * new pictures and add pages, which are then uploaded before a batch binds them.
 */
#include "render/ui/InterfaceRenderer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/gl/ShaderProgram.h"
#include "render/gl/Texture.h"
#include "render/ui/FontAtlas.h"
#include "render/ui/InterfaceDrawList.h"
#include "render/ui/InterfaceShader.h"
#include "render/ui/PictureAtlas.h"

namespace render {

namespace {

// Every letter gets a dark rim and a soft shadow below it, so text reads
// over grass and sky alike; in base-size pixels of the font atlas.
constexpr float kOutlinePixels = 4;
constexpr float kShadowDropPixels = 3;
constexpr engine::Color kOutlineColor{0.06f, 0.07f, 0.1f, 0.9f};
// Corners of plain panels, bars and buttons, in their own pixels; a bar
// thinner than twice this is rounded into a pill.
constexpr float kPanelRadius = 22;

// The distances are single bytes but the texture takes four channels, so each byte is written to
// all four; the shader reads red.
std::unique_ptr<Texture> FontTexture(const FontAtlas& atlas) {
  std::vector<std::uint8_t> rgba(atlas.Texels().size() * 4);
  for (std::size_t i = 0; i < atlas.Texels().size(); ++i) std::fill_n(rgba.begin() + i * 4, 4, atlas.Texels()[i]);
  return std::make_unique<Texture>(atlas.Width(), atlas.Height(), rgba.data(), TextureEncoding::AsStored);
}

}  // namespace

struct InterfaceRenderer::Parts {
  explicit Parts(std::vector<std::uint8_t> fontBytes) : font(std::move(fontBytes)), fontTexture(FontTexture(font)) {
    std::string problem;
    program = ShaderProgram::Build(InterfaceShaderSource(), problem);
    // Thrown before the vertex array and buffer exist: the destructor does not run for a
    // constructor that throws, so it could not delete them.
    if (!program) throw std::runtime_error(problem);
    const GlFunctions& g = gl();
    g.GenVertexArrays(1, &vertexArray);
    g.GenBuffers(1, &buffer);
    g.BindVertexArray(vertexArray);
    g.BindBuffer(GL_ARRAY_BUFFER, buffer);
    // The vertex array remembers the buffer bound at this moment along with the layout, so the
    // buffer is bound first. Locations must match those in the vertex shader.
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
      g.EnableVertexAttribArray(location);
      g.VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex),
                            reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(InterfaceVertex, position));
    attribute(1, 2, offsetof(InterfaceVertex, uv));
    attribute(2, 4, offsetof(InterfaceVertex, color));
    attribute(3, 1, offsetof(InterfaceVertex, ink));
    attribute(4, 2, offsetof(InterfaceVertex, halfSize));
    attribute(5, 1, offsetof(InterfaceVertex, depth));
    g.BindVertexArray(0);
  }

  ~Parts() {
    gl().DeleteBuffers(1, &buffer);
    gl().DeleteVertexArrays(1, &vertexArray);
  }

  // Pages whose pictures changed are sent again whole: that happens in the
  // first frames, as the pictures first show.
  void UploadPages() {
    std::vector<PictureAtlas::Page>& pages = pictures.Pages();
    pageTextures.resize(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // A page just added has no texture yet, so one is made whatever the flag says.
      if (!pages[i].changed && pageTextures[i]) continue;
      pageTextures[i] = std::make_unique<Texture>(PictureAtlas::kPageSize, PictureAtlas::kPageSize,
                                                  pages[i].rgba.data(), TextureEncoding::AsStored);
      pages[i].changed = false;
    }
  }

  int Draw(const InterfaceDrawList& list, int width, int height) {
    // Leaving here keeps the changed flags set, so pages packed meanwhile are still sent by a
    // later frame that draws.
    if (list.vertices.empty()) return 0;
    UploadPages();
    const GlFunctions& g = gl();
    program->Use();
    program->Set("uViewport", engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
    program->Set("uPictures", 0);
    program->Set("uLetters", 1);
    program->Set("uOutline", kOutlinePixels * FontAtlas::DistancePerPixel());
    program->Set("uOutlineColor", kOutlineColor);
    program->Set("uPanelRadius", kPanelRadius);
    program->Set("uShadowShift", engine::Vector2(kShadowDropPixels / static_cast<float>(font.Width()),
                                                 kShadowDropPixels / static_cast<float>(font.Height())));
    fontTexture->Bind(1);
    g.BindVertexArray(vertexArray);
    g.BindBuffer(GL_ARRAY_BUFFER, buffer);
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(InterfaceVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // No page has this number, so the first batch drawn binds its page; later ones bind only on a
    // change.
    int bound = -1;
    int calls = 0;
    for (const InterfaceBatch& batch : list.batches) {
      if (batch.count == 0) continue;
      if (batch.page != bound) pageTextures[static_cast<std::size_t>(batch.page)]->Bind(0);
      bound = batch.page;
      g.DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
      ++calls;
    }
    g.BindVertexArray(0);
    g.ActiveTexture(GL_TEXTURE0);
    return calls;
  }

  // Must stay above fontTexture: members are built in declaration order, and the texture is made
  // from the font.
  FontAtlas font;
  std::unique_ptr<Texture> fontTexture;
  PictureAtlas pictures;
  std::vector<std::unique_ptr<Texture>> pageTextures;
  std::unique_ptr<ShaderProgram> program;
  GLuint vertexArray = 0;
  GLuint buffer = 0;
};

InterfaceRenderer::InterfaceRenderer() = default;

// Defined here, where Parts is complete, as unique_ptr needs to delete it. If Draw has run, the GL
// context must still be current.
InterfaceRenderer::~InterfaceRenderer() = default;

int InterfaceRenderer::Draw(const InterfaceFrame& frame) {
  // Should this throw, parts_ stays empty and the next Draw tries again.
  if (!parts_) parts_ = std::make_unique<Parts>(ReadFontFile(kInterfaceFontPath));
  const engine::Vector2 viewport(static_cast<float>(frame.width), static_cast<float>(frame.height));
  const InterfaceDrawList list = BuildInterfaceDrawList(frame.engine, viewport, parts_->font, parts_->pictures);
  return parts_->Draw(list, frame.width, frame.height);
}

}  // namespace render
