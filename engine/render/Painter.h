#pragma once
// The 2D drawing layer the user interface draws with, on top of the
// cameras' images. Coordinates are pixels of the target with the origin at
// its bottom-left and y up, like pointer positions. Shapes are
// anti-aliased; clipping rectangles nest (each one is cut by the one
// around it). A backend implements it; tests can record the calls instead.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace nocta {

class RenderTexture;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  float right() const { return x + w; }
  float top() const { return y + h; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Rect Intersect(const Rect& o) const;
  constexpr bool operator==(const Rect&) const = default;
};

struct TextStyle {
  float size = 32;  // pixels
  Color color{1, 1, 1, 1};
  HAlign align = HAlign::kLeft;
  VAlign valign = VAlign::kTop;
  bool wrap = true;  // at the rectangle's width
  bool rich = true;  // <color=...> tags
  float lineSpacing = 1;

  // The Text widget's alignment 0 ... 8: rows top, middle, bottom ×
  // columns left, centre, right.
  static TextStyle FromAlignment(int alignment, float size, Color color);
};

class Painter {
 public:
  virtual ~Painter() = default;
  virtual Vec2 size() const = 0;
  virtual void FillRect(const Rect& r, Color c, float cornerRadius = 0) = 0;
  // An outline `thickness` pixels wide inside the rectangle.
  virtual void StrokeRect(const Rect& r, Color c, float thickness, float cornerRadius = 0) = 0;
  // A camera's image (or any render texture), tinted.
  virtual void DrawImage(const Rect& r, RenderTexture& image, Color tint = {1, 1, 1, 1}) = 0;
  virtual void PushClip(const Rect& r) = 0;
  virtual void PopClip() = 0;
  // Text laid out in `r` (wrapped at its width when the style says so).
  virtual void DrawText(const Rect& r, std::string_view utf8, const TextStyle& style) = 0;
  // Width and height the text takes; `maxWidth` <= 0 wraps only at breaks.
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) = 0;
};

}  // namespace nocta
