#pragma once
// Tone-based shading of a camera's picture: each surface is re-shaded
// between a cool and a warm colour by how it faces a light, read from the
// camera's depth-and-normals image.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFilter.h"

namespace nocta::WaterColorFilterSystem {

class ToneFilter : public ScreenFilter {
  NOCTA_COMPONENT(ToneFilter)
 public:
  static constexpr const char* PROP_COLOR_WARM = "_ColorWarm";
  static constexpr const char* PROP_COLOR_COOL = "_ColorCool";
  static constexpr const char* PROP_TONE_POWER = "_TonePower";
  static constexpr const char* PROP_LIGHT_DIR = "_LightDir";

  std::shared_ptr<const Shader> filter;
  Color warm{0, 0, 0, 0};
  Color cool{0, 0, 0, 0};
  float tonePower = 1;
  // Its forward is the light's direction; none: world forward.
  Handle<Object> dirLight;

  // Takes the camera, asks it for depth and normals, makes the material.
  void Enabled() override;
  // The material goes at once, and the camera's depth and normals.
  void Disabled() override;
  void OnRenderImage(FilterContext& context, FilterImage source, FilterImage destination) override;

  // While enabled; null otherwise.
  const Material* material() const { return _filterMat.get(); }

 private:
  std::unique_ptr<Material> _filterMat;
  Handle<Camera> _cam;
};

}  // namespace nocta::WaterColorFilterSystem
