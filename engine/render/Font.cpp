/*
 * Wraps one FreeType face for measuring and rasterising glyphs. The face holds a single current
 * size, so metric lookups and rendering go through UseSize, and size_ remembers what is set to
 * skip repeats. Const methods still change that state and the advance cache, so one Font must not
 * be shared between threads without a lock. FreeType gives these metrics in 64ths of a pixel,
 * hence the divisions by 64.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nocta {

namespace {
FT_Face Face(void* f) { return static_cast<FT_Face>(f); }
// Light hinting keeps the shapes of kana and kanji while snapping their
// heights to pixels, which keeps small text readable.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;
}  // namespace

Font::Font(const FontFile& file) : file_(file) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw FontError("FreeType could not start");
  library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.path.c_str(), file.faceIndex, &face) != 0) {
    // A throw here skips the destructor, so the library is released by hand.
    FT_Done_FreeType(lib);
    throw FontError("cannot open font " + file.path +
                    "; install the Debian package fonts-noto-cjk");
  }
  face_ = face;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
}

Font::~Font() {
  // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, and
  // releasing one after that would touch freed memory.
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::unique_ptr<Font> Font::LoadSystemJapanese() {
  return std::make_unique<Font>(FontLocator::Find("ja", "Noto Sans CJK JP"));
}

// 15.5 gives 16 and 0.2 gives 1. The upper limit also keeps the size within the 16 bits it has in
// Advance's key.
int Font::PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 1024); }

void Font::UseSize(int px) const {
  if (px == size_) return;
  FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(px));
  size_ = px;
}

float Font::Advance(char32_t code, float size) const {
  int px = PixelSize(size);
  // Character above, size in the low 16 bits: 'A' (0x41) at 16 pixels is 0x410010.
  uint64_t key = static_cast<uint64_t>(code) << 16 | static_cast<uint64_t>(px);
  auto it = advances_.find(key);
  if (it != advances_.end()) return it->second;
  UseSize(px);
  float adv = 0;
  FT_Face f = Face(face_);
  if (FT_Load_Char(f, code, kLoadFlags) == 0) adv = f->glyph->advance.x / 64.0f;
  // A failed load is cached as 0 too, so it is not tried again.
  advances_.emplace(key, adv);
  return adv;
}

float Font::Ascender(float size) const {
  UseSize(PixelSize(size));
  return Face(face_)->size->metrics.ascender / 64.0f;
}

float Font::LineHeight(float size) const {
  UseSize(PixelSize(size));
  return Face(face_)->size->metrics.height / 64.0f;
}

bool Font::Render(char32_t code, int px, GlyphImage& out) const {
  UseSize(px);
  FT_Face f = Face(face_);
  out = {};
  if (FT_Load_Char(f, code, kLoadFlags | FT_LOAD_RENDER) != 0) return false;
  FT_GlyphSlot g = f->glyph;
  const FT_Bitmap& bm = g->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = g->bitmap_left;
  out.top = g->bitmap_top;
  out.advance = g->advance.x / 64.0f;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  // Rows are copied one by one because pitch, the step between rows in bytes, can exceed the
  // width.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.pixels.data() + static_cast<size_t>(y) * out.width,
                bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, out.width);
  return true;
}

}  // namespace nocta
