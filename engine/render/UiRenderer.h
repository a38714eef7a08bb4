#pragma once
// Draws the user interface through a Painter: every live canvas, lowest
// sort order first, and its visible elements in hierarchy order (parents
// under their children, earlier siblings under later ones). An element
// shows its Image as a filled rectangle with its corner radius and
// outline, then its Text; sizes given in canvas units (font size, radius,
// outline) are scaled like the element. A Mask clips the element's
// children to its rectangle; a zero scale hides an element and its
// children; a fully transparent colour draws nothing. A Button tints its
// Image as it looks now (held, hovered). A Slider the player can move shows
// its value as a number to the right of its rectangle.
//
// Each frame the drawn size becomes the UI's screen size and the canvases
// are laid out for it before drawing. Drawing allocates nothing here.
#include "engine/render/Painter.h"

namespace nocta {

class Renderer;
class UiSystem;

class UiRenderer {
 public:
  explicit UiRenderer(UiSystem& ui);
  // Also draws as an overlay of `renderer` (at `order`) until destroyed.
  UiRenderer(UiSystem& ui, Renderer& renderer, int order = 0);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(Painter& painter);
  // The share of what lies under the interface that shows through it on a
  // screen of `size` pixels: the product of (1 - alpha) of the visible
  // images that cover the whole screen (lays the canvases out for it).
  float SceneShowing(Vec2 size);

 private:
  UiSystem& ui_;
  Renderer* renderer_ = nullptr;
  int overlay_ = 0;
};

}  // namespace nocta
