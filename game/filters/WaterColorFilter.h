#pragma once
// A watercolour look for a camera's picture in three kinds of pass: a
// wobble that displaces the image by a noise texture, an edge pass that
// darkens edges, and a paper pass per paper layer, in layer order. Two
// temporaries from the renderer's pool carry the image between passes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Record.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/ScreenFilter.h"

namespace nocta::WaterColorFilterSystem {

class WaterColorFilter : public ScreenFilter {
  NOCTA_COMPONENT(WaterColorFilter)
 public:
  static constexpr int32_t PASS_WOBB = 0;
  static constexpr int32_t PASS_EDGE = 1;
  static constexpr int32_t PASS_PAPER = 2;
  static constexpr const char* PROP_WOBB_TEX = "_WobbTex";
  static constexpr const char* PROP_WOBB_TEX_SCALE = "_WobbScale";
  static constexpr const char* PROP_WOBB_POWER = "_WobbPower";
  static constexpr const char* PROP_EDGE_SIZE = "_EdgeSize";
  static constexpr const char* PROP_EDGE_POWER = "_EdgePower";
  static constexpr const char* PROP_PAPER_TEX = "_PaperTex";
  static constexpr const char* PROP_PAPER_SCALE = "_PaperScale";
  static constexpr const char* PROP_PAPER_POWER = "_PaperPower";

  struct PaperData {
    std::shared_ptr<const Texture> paperTex;
    float paperScale = 1;
    float paperPower = 1;

    void SetProps(Material& mat) const;
    static void DescribeRecord(RecordBuilder<PaperData>& r);
  };

  std::shared_ptr<const Shader> filter;
  std::shared_ptr<const Texture> wobbTex;
  float wobbScale = 1;
  float wobbPower = 0.01f;
  float edgeSize = 1;
  float edgePower = 3;
  std::vector<PaperData> paperDataset;

  static void Swap(FilterImage& a, FilterImage& b);

  void Enabled() override;
  void Disabled() override;
  void OnRenderImage(FilterContext& context, FilterImage source, FilterImage destination) override;

  // While enabled; null otherwise.
  const Material* material() const { return _filterMat.get(); }

 private:
  std::unique_ptr<Material> _filterMat;
};

}  // namespace nocta::WaterColorFilterSystem
