/*
 * Serves glyph images out of one texture. Get() looks a glyph up by code and pixel size, and on a
 * miss renders it, finds it a place and uploads it. When no place is left, Reset() empties the
 * bookkeeping and packing starts again, so texture coordinates handed out earlier hold only until
 * the next reset.
 */
#include "engine/render/GlyphAtlas.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/GpuContext.h"

namespace nocta {

GlyphAtlas::GlyphAtlas(const Font& font) : font_(font) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  std::vector<uint8_t> zero(static_cast<size_t>(kSize) * kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  // Glyph quads sit on whole pixels, so nearest sampling is exact and does
  // not bleed between neighbours.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_ && GpuContext::current()) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Reset() {
  // Must run first: the old texels and glyph entries are still intact here, and uploads after the
  // reset overwrite them.
  if (beforeReset) beforeReset();
  glyphs_.clear();
  packer_.Clear();
  ++resets_;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t code, int px) {
  // The size takes the low 16 bits, so it must lie in 0 to 65535 to stay clear of the code: 'A'
  // (65) at 16 pixels gives 65 × 65536 + 16 = 4259856.
  uint64_t key = static_cast<uint64_t>(code) << 16 | static_cast<uint64_t>(px);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  AtlasGlyph g;
  if (font_.Render(code, px, scratch_) && scratch_.width > 0 && scratch_.height > 0) {
    int x = 0, y = 0;
    // One pixel of padding keeps neighbours apart.
    if (!packer_.Insert(scratch_.width + 1, scratch_.height + 1, x, y)) {
      Reset();
      if (!packer_.Insert(scratch_.width + 1, scratch_.height + 1, x, y))
        return glyphs_.emplace(key, g).first->second;  // larger than the atlas
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes; under GL's default alignment of 4, a glyph 5 pixels wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, scratch_.width, scratch_.height, GL_RED,
                    GL_UNSIGNED_BYTE, scratch_.pixels.data());
    g.width = scratch_.width;
    g.height = scratch_.height;
    g.left = scratch_.left;
    g.top = scratch_.top;
    g.u0 = static_cast<float>(x) / kSize;
    g.v0 = static_cast<float>(y) / kSize;
    g.u1 = static_cast<float>(x + g.width) / kSize;
    g.v1 = static_cast<float>(y + g.height) / kSize;
  }
  // A glyph without pixels is stored too, with zero size, so it isn't rendered at each request.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace nocta
