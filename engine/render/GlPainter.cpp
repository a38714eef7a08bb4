/*
 * Collects boxes, glyphs and images as quads in one vertex batch and draws them in call order with
 * few draw calls. The drawing methods end in Push, which appends a quad and records the shader
 * features it needs; Flush picks the matching program, uploads the batch and draws it. Whatever
 * the batch depends on, such as the clip, the image or the atlas contents, may change only after a
 * flush. Drawing belongs between Begin and End, in pixels with y going up.
 */
#include "engine/render/GlPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/GpuContext.h"
#include "engine/render/Matrix4.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderSources.h"

namespace nocta {

GlPainter::GlPainter(const Font& font) : font_(font), atlas_(font) {
  // Batched quads hold coordinates into the atlas, so they must be drawn before a reset gives
  // those places to other glyphs.
  atlas_.beforeReset = [this] { Flush(); };
  // The program that can draw everything, so a broken driver shows now.
  ProgramFor(kAllNeeds - 1);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  // The pattern is the same for each quad, so it is built once: quad 1 uses 4, 5, 6, 4, 6, 7. The
  // 16-bit indices need kMaxQuads * 4 to stay within 65536.
  for (int q = 0; q < kMaxQuads; ++q)
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(q * 4 + k));
  // The vertex array records this binding, which is why Flush binds only vao_ to get the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
               GL_STATIC_DRAW);
  // Floats per attribute, in the order Push writes them: 15 in all, at offsets 0, 2, 4, 8, 10 and
  // 14. Both places and the shader's inputs have to change together.
  const int sizes[] = {2, 2, 4, 2, 4, 1};
  size_t offset = 0;
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += sizes[i];
  }
  glBindVertexArray(0);
  batch_.reserve(1024 * 4 * kFloatsPerVertex);
}

ShaderProgram& GlPainter::ProgramFor(int needs) {
  auto& p = programs_[needs];
  if (!p) {
    // needs is a set of bits, and each combination gets its own program on first use; 0 switches
    // all three features off, for plain boxes.
    std::string defines = "#define SHAPES " + std::to_string(needs & kShapes ? 1 : 0) +
                          "\n#define GLYPHS " + std::to_string(needs & kGlyphs ? 1 : 0) +
                          "\n#define IMAGES " + std::to_string(needs & kImages ? 1 : 0) + "\n";
    p = std::make_unique<ShaderProgram>(shaders::kPanelVertex, defines + shaders::kPanelFragment,
                                        "2D layer");
    p->Use();
    // Sampler units are part of the program's state, so setting them once is enough; they match
    // the units Flush binds.
    glUniform1i(p->Uniform("uAtlas"), 0);
    glUniform1i(p->Uniform("uImage"), 1);
    projection_[needs] = p->Uniform("uProjection");
  }
  return *p;
}

GlPainter::~GlPainter() {
  if (!GpuContext::current()) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlPainter::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  drawCalls_ = 0;
  clips_.clear();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
}

void GlPainter::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
}

void GlPainter::Flush() {
  if (quads_ == 0) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The depth mask stays off on return. glClear obeys it too, so it must be on again before depth
  // is next cleared or written.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Straight alpha for colour; the target's alpha accumulates coverage so
  // a layer drawn into a render texture composites correctly later.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ProgramFor(needs_).Use();
  Matrix4 p = Matrix4::Orthographic(0, static_cast<float>(width_), 0, static_cast<float>(height_));
  glUniformMatrix4fv(projection_[needs_], 1, GL_FALSE, p.m);
  glActiveTexture(GL_TEXTURE1);
  // Without an image the atlas fills this unit as well, so the sampler has a texture bound.
  glBindTexture(GL_TEXTURE_2D, image_ ? image_ : atlas_.texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.texture());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Giving the buffer new storage lets the driver avoid waiting for earlier draws that still read
  // the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, quads_ * 6, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  batch_.clear();
  quads_ = 0;
  image_ = 0;
  needs_ = 0;
  largeInBatch_ = false;
}

void GlPainter::Push(Corners a, Corners uv, Color c, Vec2 centre, const float shape[4], float mode,
                     int needs) {
  // Large: a sixteenth of the target or more.
  bool large = (a.x1 - a.x0) * (a.y1 - a.y0) * 16 >= static_cast<float>(width_) * height_;
  // Merging quads of different needs saves draw calls but runs the richer shader on all their
  // pixels, so it is refused where large quads make that costly. After a full-screen plain box
  // (needs 0), a glyph brings a new feature and the box is drawn alone first; small quads merge
  // freely. On a 1920 by 1080 target, 480 by 270 already counts as large.
  if (quads_ == kMaxQuads ||
      (quads_ > 0 && needs != needs_ && (large || (largeInBatch_ && (needs & ~needs_)))))
    Flush();
  // Flush clears both fields, so after a split they describe this quad alone.
  needs_ |= needs;
  largeInBatch_ = largeInBatch_ || large;
  // Corners run bottom-left, bottom-right, top-right, top-left, as the index pattern expects.
  const float xs[4] = {a.x0, a.x1, a.x1, a.x0}, ys[4] = {a.y0, a.y0, a.y1, a.y1};
  const float us[4] = {uv.x0, uv.x1, uv.x1, uv.x0}, vs[4] = {uv.y0, uv.y0, uv.y1, uv.y1};
  for (int k = 0; k < 4; ++k) {
    // position, uv, colour, position from the box's centre, box shape, mode
    const float v[kFloatsPerVertex] = {xs[k],
                                       ys[k],
                                       us[k],
                                       vs[k],
                                       c.r,
                                       c.g,
                                       c.b,
                                       c.a,
                                       xs[k] - centre.x,
                                       ys[k] - centre.y,
                                       shape[0],
                                       shape[1],
                                       shape[2],
                                       shape[3],
                                       mode};
    batch_.insert(batch_.end(), v, v + kFloatsPerVertex);
  }
  ++quads_;
}

void GlPainter::Box(const Rect& r, Color c, float radius, float outline) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  // The radius is held to half the shorter side: a 100 by 20 box asked for 30 gets 10, which makes
  // its ends round.
  float shape[4] = {r.w * 0.5f, r.h * 0.5f, std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f),
                    outline};
  auto whole = [](float v) { return v == std::floor(v); };
  if (shape[2] <= 0 && outline <= 0 && whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h)) {
    // On whole pixels a square box covers each pixel wholly or not at all,
    // as the anti-aliased edge would: no shape to work out.
    Push({r.x, r.y, r.right(), r.top()}, {0, 0, 0, 0}, c, {}, shape, 3, 0);
    return;
  }
  // One pixel of margin so the anti-aliased edge is not cut by the quad.
  Corners at{r.x - 1, r.y - 1, r.right() + 1, r.top() + 1};
  // The centre and half sizes come from the real box, not the widened quad: for a width of 20 the
  // offsets run from -11 to 11 against a half width of 10.
  Push(at, {0, 0, 0, 0}, c, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, shape, 0, kShapes);
}

void GlPainter::FillRect(const Rect& r, Color c, float cornerRadius) { Box(r, c, cornerRadius, 0); }

void GlPainter::StrokeRect(const Rect& r, Color c, float thickness, float cornerRadius) {
  // Box takes an outline of 0 as filled, so a zero thickness must stop here or it would paint the
  // whole rectangle.
  if (thickness > 0) Box(r, c, cornerRadius, thickness);
}

void GlPainter::DrawImage(const Rect& r, RenderTexture& image, Color tint) {
  unsigned tex = image.colorTexture();
  if (!tex || r.w <= 0 || r.h <= 0) return;
  if (image_ != tex && image_ != 0) Flush();  // a batch holds one image
  const float shape[4] = {0, 0, 0, 0};
  Push({r.x, r.y, r.right(), r.top()}, {0, 0, 1, 1}, tint, {}, shape, 2, kImages);
  image_ = tex;  // after Push, which may have drawn the batch before it
}

void GlPainter::ApplyClip() {
  if (clips_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& c = clips_.back();
  glEnable(GL_SCISSOR_TEST);
  // Edges round outwards to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21.
  auto x0 = static_cast<GLint>(std::floor(c.x)), y0 = static_cast<GLint>(std::floor(c.y));
  auto x1 = static_cast<GLint>(std::ceil(c.right())), y1 = static_cast<GLint>(std::ceil(c.top()));
  // glScissor rejects negative sizes; a size of 0 clips everything away.
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlPainter::PushClip(const Rect& r) {
  // Quads already queued belong to the old clip, so they are drawn before it changes.
  Flush();
  // Intersecting with the clip below means a nested clip can only shrink the visible area.
  clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
  ApplyClip();
}

void GlPainter::PopClip() {
  Flush();
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void GlPainter::DrawText(const Rect& r, std::string_view utf8, const TextStyle& style) {
  auto chars = RichText::Parse(utf8, style.color, style.rich);
  TextBlock block =
      TextLayout::Layout(chars, font_, style.size, style.wrap ? r.w : 0, style.lineSpacing);
  TextLayout::Align(block, r.w, r.h, style.align, style.valign);
  // The same rounding the font's metrics use, so glyph images match the advances they were laid
  // out with.
  int px = Font::PixelSize(style.size);
  const float shape[4] = {0, 0, 0, 0};
  for (const PlacedGlyph& pg : block.glyphs) {
    if (pg.color.a <= 0) continue;
    // If the atlas resets here, beforeReset draws the earlier quads while their coordinates still
    // hold; this glyph is pushed afterwards.
    const AtlasGlyph& g = atlas_.Get(pg.code, px);
    // Glyphs without an image, such as a space, need no quad; the layout has already counted their
    // advance.
    if (g.width == 0) continue;
    // Whole pixels: the atlas is sampled without filtering.
    float penX = std::round(r.x + pg.x), baseY = std::round(r.top() - pg.baseline);
    // With the pen at 10, the baseline at 100, left 2, top 12 and an 8 by 14 image, the quad spans
    // x 12 to 20 and y 98 to 112.
    float x0 = penX + g.left, y1 = baseY + g.top;
    // v1 goes to the bottom edge because glyph images are stored top row first, unlike the images
    // in DrawImage.
    Push({x0, y1 - g.height, x0 + g.width, y1}, {g.u0, g.v1, g.u1, g.v0}, pg.color, {}, shape, 1,
         kGlyphs);
  }
}

Vec2 GlPainter::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  auto chars = RichText::Parse(utf8, style.color, style.rich);
  // Parses and lays out as DrawText does, so the sizes agree when maxWidth is the width DrawText
  // would use. style.wrap is not consulted: pass 0 for text that does not wrap.
  TextBlock block = TextLayout::Layout(chars, font_, style.size, maxWidth, style.lineSpacing);
  return {block.width, block.height};
}

}  // namespace nocta
