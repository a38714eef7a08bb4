#include "game/filters/WaterColorFilter.h"

#include <utility>

namespace nocta::WaterColorFilterSystem {

void WaterColorFilter::PaperData::DescribeRecord(RecordBuilder<PaperData>& r) {
  r.field("paperTex", &PaperData::paperTex)
      .field("paperScale", &PaperData::paperScale)
      .field("paperPower", &PaperData::paperPower);
}

void WaterColorFilter::PaperData::SetProps(Material& mat) const {
  mat.SetTexture(PROP_PAPER_TEX, paperTex);
  mat.SetFloat(PROP_PAPER_SCALE, paperScale);
  mat.SetFloat(PROP_PAPER_POWER, paperPower);
}

void WaterColorFilter::Describe(TypeBuilder<WaterColorFilter>& t) {
  t.field("filter", &WaterColorFilter::filter)
      .field("wobbTex", &WaterColorFilter::wobbTex)
      .field("wobbScale", &WaterColorFilter::wobbScale)
      .field("wobbPower", &WaterColorFilter::wobbPower)
      .field("edgeSize", &WaterColorFilter::edgeSize)
      .field("edgePower", &WaterColorFilter::edgePower)
      .field("paperDataset", &WaterColorFilter::paperDataset);
}

void WaterColorFilter::Swap(FilterImage& a, FilterImage& b) { std::swap(a, b); }

void WaterColorFilter::Enabled() {
  _filterMat = filter ? std::make_unique<Material>(filter) : nullptr;
}

void WaterColorFilter::Disabled() { _filterMat.reset(); }

void WaterColorFilter::OnRenderImage(FilterContext& context, FilterImage source,
                                     FilterImage destination) {
  if (!_filterMat) {
    context.Blit(source, destination, nullptr);
    return;
  }
  Material& m = *_filterMat;
  m.SetTexture(PROP_WOBB_TEX, wobbTex);
  m.SetFloat(PROP_WOBB_TEX_SCALE, wobbScale);
  m.SetFloat(PROP_WOBB_POWER, wobbPower);
  m.SetFloat(PROP_EDGE_SIZE, edgeSize);
  m.SetFloat(PROP_EDGE_POWER, edgePower);

  FilterImage a = context.GetTemporary(source.width, source.height, 0, ImageFormat::kARGB32);
  FilterImage b = context.GetTemporary(source.width, source.height, 0, ImageFormat::kARGB32);
  context.Blit(source, b, &m, PASS_WOBB);
  if (paperDataset.empty()) {
    context.Blit(b, destination, &m, PASS_EDGE);
  } else {
    context.Blit(b, a, &m, PASS_EDGE);
    for (size_t i = 0; i < paperDataset.size(); ++i) {
      paperDataset[i].SetProps(m);
      bool last = i + 1 == paperDataset.size();
      context.Blit(a, last ? destination : b, &m, PASS_PAPER);
      Swap(a, b);
    }
  }
  context.ReleaseTemporary(a);
  context.ReleaseTemporary(b);
}

}  // namespace nocta::WaterColorFilterSystem
