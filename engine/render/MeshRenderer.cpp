#include "engine/render/MeshRenderer.h"

namespace nocta {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.field("mesh", &MeshRenderer::mesh)
      .field("size", &MeshRenderer::size)
      .field("segments", &MeshRenderer::segments)
      .field("color", &MeshRenderer::color)
      .field("emission", &MeshRenderer::emission)
      .field("pattern", &MeshRenderer::pattern)
      .field("patternColor", &MeshRenderer::patternColor)
      .field("patternScale", &MeshRenderer::patternScale)
      .field("lit", &MeshRenderer::lit);
}

}  // namespace nocta
