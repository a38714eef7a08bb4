#include "engine/render/WorldTextRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Painter.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/Text.h"

namespace nocta {

namespace {
constexpr int kFloatsPerVertex = 9;  // position, atlas point, colour
constexpr float kMetresPerUnit = 0.001f;
}  // namespace

WorldTextRenderer::WorldTextRenderer(const Font& font, GlyphAtlas& atlas)
    : font_(font),
      atlas_(atlas),
      program_(shaders::kWorldTextVertex,
               std::string(shaders::ToneCurveSource()) + shaders::kWorldTextFragment,
               "world text") {
  program_.Use();
  glUniform1i(program_.Uniform("uAtlas"), 0);
  viewProj_ = program_.Uniform("uViewProj");
  cameraPos_ = program_.Uniform("uCameraPos");
  fogColor_ = program_.Uniform("uFogColor");
  fog_ = program_.Uniform("uFog");
  exposure_ = program_.Uniform("uExposure");
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const int sizes[] = {3, 2, 4};
  size_t offset = 0;
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += sizes[i];
  }
  glBindVertexArray(0);

  // The 2D layer samples the atlas unfiltered, pixel for pixel; here a
  // glyph lands at any size and slant. The atlas's one pixel of padding
  // keeps filtering from reaching a neighbour.
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

WorldTextRenderer::~WorldTextRenderer() {
  if (!GpuContext::current()) return;
  glDeleteSamplers(1, &sampler_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

int WorldTextRenderer::RasterSize(float screenPixels) {
  static constexpr int kSteps[] = {12, 16, 24, 32, 48, 64, 96, 128};
  for (int s : kSteps)
    if (screenPixels <= static_cast<float>(s)) return s;
  return kSteps[std::size(kSteps) - 1];
}

void WorldTextRenderer::Gather(const std::vector<TextItem>& texts, const Camera& camera,
                               const View& view) {
  batch_.clear();
  vertices_ = 0;
  for (const TextItem& item : texts) {
    if (!camera.SeesLayer(item.layer)) continue;
    const Matrix4& m = item.model;
    Vec3 origin = m.TransformPoint({});
    // Read from the -z side only.
    if (Dot(view.eye - origin, m.TransformDirection({0, 0, 1})) >= 0) continue;
    const Text& text = *item.text;
    float em = text.fontSize * kMetresPerUnit;  // in the object's units
    float distance = std::max(Distance(view.eye, origin), camera.nearClip);
    float emOnScreen =
        em * m.TransformDirection({0, 1, 0}).Length() * view.pixelsPerMetre / distance;
    int px = RasterSize(emOnScreen);
    float k = em / static_cast<float>(px);  // object units per raster pixel

    TextStyle style = TextStyle::FromAlignment(text.alignment, static_cast<float>(px), text.color);
    auto chars = RichText::Parse(text.shown(), text.color, text.richText);
    TextBlock block = TextLayout::Layout(chars, font_, static_cast<float>(px), 0);
    TextLayout::Align(block, 0, 0, style.align, style.valign);
    for (const PlacedGlyph& pg : block.glyphs) {
      if (pg.color.a <= 0) continue;
      const AtlasGlyph& g = atlas_.Get(pg.code, px);
      if (g.width == 0) continue;
      float x0 = (pg.x + static_cast<float>(g.left)) * k;
      float y1 = (static_cast<float>(g.top) - pg.baseline) * k;
      float x1 = x0 + static_cast<float>(g.width) * k, y0 = y1 - static_cast<float>(g.height) * k;
      Vec3 corner[4] = {m.TransformPoint({x0, y0, 0}), m.TransformPoint({x1, y0, 0}),
                        m.TransformPoint({x1, y1, 0}), m.TransformPoint({x0, y1, 0})};
      const float us[4] = {g.u0, g.u1, g.u1, g.u0}, vs[4] = {g.v1, g.v1, g.v0, g.v0};
      Color c = pg.color;
      for (int i : {0, 1, 2, 0, 2, 3}) {
        const float v[kFloatsPerVertex] = {corner[i].x, corner[i].y, corner[i].z, us[i], vs[i],
                                           c.r * c.r,   c.g * c.g,   c.b * c.b,   c.a};
        batch_.insert(batch_.end(), v, v + kFloatsPerVertex);
      }
      vertices_ += 6;
    }
  }
}

int WorldTextRenderer::Draw(const std::vector<TextItem>& texts, const Camera& camera,
                            const View& view) {
  if (texts.empty()) return 0;
  int resets = atlas_.resets();
  Gather(texts, camera, view);
  // The atlas started over while this batch was made: the glyphs placed
  // before that point at pictures that are gone.
  if (atlas_.resets() != resets) Gather(texts, camera, view);
  if (vertices_ == 0) return 0;

  program_.Use();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, view.viewProj.m);
  glUniform3f(cameraPos_, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(fogColor_, view.fogColor.x, view.fogColor.y, view.fogColor.z);
  glUniform3f(fog_, view.fog.x, view.fog.y, view.fog.z);
  glUniform1f(exposure_, view.exposure);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.texture());
  glBindSampler(0, sampler_);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // the facing test above did it
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A text laid on a surface (a figure's forehead, a wall) wins the depth
  // test against it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, vertices_);
  glBindVertexArray(0);

  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glBindSampler(0, 0);
  return 1;
}

}  // namespace nocta
