#include "game/filters/ToneFilter.h"

#include "engine/core/Object.h"

namespace nocta::WaterColorFilterSystem {

void ToneFilter::Describe(TypeBuilder<ToneFilter>& t) {
  t.field("filter", &ToneFilter::filter)
      .field("warm", &ToneFilter::warm)
      .field("cool", &ToneFilter::cool)
      .field("tonePower", &ToneFilter::tonePower)
      .field("dirLight", &ToneFilter::dirLight);
}

void ToneFilter::Enabled() {
  _cam = object().GetComponent<Camera>();
  if (_cam) _cam->depthTextureMode = DepthTextureMode::kDepthNormals;
  _filterMat = filter ? std::make_unique<Material>(filter) : nullptr;
}

// The camera stops drawing depth and normals too: nothing else reads them,
// and they cost a second drawing of the scene.
void ToneFilter::Disabled() {
  _filterMat.reset();
  if (_cam) _cam->depthTextureMode = DepthTextureMode::kNone;
}

void ToneFilter::OnRenderImage(FilterContext& context, FilterImage source,
                               FilterImage destination) {
  if (!_filterMat) {
    context.Blit(source, destination, nullptr);
    return;
  }
  Vec3 world = dirLight ? dirLight->transform().forward() : Vec3{0, 0, 1};
  Vec3 local = transform().InverseTransformDirection(world);
  _filterMat->SetColor(PROP_COLOR_WARM, warm);
  _filterMat->SetColor(PROP_COLOR_COOL, cool);
  _filterMat->SetFloat(PROP_TONE_POWER, tonePower);
  // Towards the light, in view space (z back towards the viewer).
  _filterMat->SetVector(PROP_LIGHT_DIR, {-local.x, -local.y, local.z, 0});
  context.Blit(source, destination, _filterMat.get());
}

}  // namespace nocta::WaterColorFilterSystem
