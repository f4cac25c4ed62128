#include "render/ui/InterfaceRenderer.h"

namespace render {

InterfaceRenderer::InterfaceRenderer() = default;

InterfaceRenderer::~InterfaceRenderer() = default;

void InterfaceRenderer::Draw(const InterfaceFrame&) {}

}  // namespace render
