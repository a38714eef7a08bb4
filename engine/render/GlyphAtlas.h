#pragma once
// Glyph images packed into one single-channel texture, rendered on first
// use at each pixel size. When the texture is full it starts over: the
// owner is told first (so it can draw what it has batched with the old
// contents), then every glyph is rendered again as it is asked for.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/ShelfPacker.h"

namespace nocta {

struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle, v0 the top row
  int width = 0, height = 0;             // pixels
  int left = 0, top = 0;                 // from the pen position, y up
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;

  explicit GlyphAtlas(const Font& font);  // needs the graphics context
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const AtlasGlyph& Get(char32_t code, int pixelSize);
  unsigned texture() const { return texture_; }
  int resets() const { return resets_; }
  size_t glyphCount() const { return glyphs_.size(); }

  std::function<void()> beforeReset;

 private:
  void Reset();

  const Font& font_;
  ShelfPacker packer_{kSize, kSize};
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  unsigned texture_ = 0;
  int resets_ = 0;
  GlyphImage scratch_;
};

}  // namespace nocta
