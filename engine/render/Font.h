#pragma once
// A FreeType face: metrics for layout and grey-scale glyph images for the
// atlas. Sizes are whole pixels (a fractional size rounds), so measuring
// and drawing agree exactly.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLocator.h"
#include "engine/render/TextLayout.h"

namespace nocta {

struct GlyphImage {
  int width = 0, height = 0;
  int left = 0, top = 0;  // from the pen position to the image's top-left, y up
  float advance = 0;
  std::vector<uint8_t> pixels;  // width × height coverage, top row first
};

class Font : public GlyphMetrics {
 public:
  // Throws FontError when the file cannot be opened as a font.
  explicit Font(const FontFile& file);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The Japanese system font (FontLocator::Find), or FontError.
  static std::unique_ptr<Font> LoadSystemJapanese();

  const FontFile& file() const { return file_; }
  static int PixelSize(float size);

  float Advance(char32_t code, float pixelSize) const override;
  float Ascender(float pixelSize) const override;
  float LineHeight(float pixelSize) const override;
  // Renders one glyph; false if the face fails to (the image stays empty).
  bool Render(char32_t code, int pixelSize, GlyphImage& out) const;

 private:
  void UseSize(int px) const;

  FontFile file_;
  void* library_ = nullptr;  // FT_Library and FT_Face, kept opaque here
  void* face_ = nullptr;
  mutable int size_ = 0;
  mutable std::unordered_map<uint64_t, float> advances_;
};

}  // namespace nocta
