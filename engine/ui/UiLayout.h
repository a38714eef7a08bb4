#pragma once
// The layout of canvases: where each element sits on the screen, written
// into the elements' Transforms so that their world positions are screen
// pixels.
//
// A canvas's rectangle is the whole screen expressed in 1280x720 reference
// units: the scale is min(width / 1280, height / 720), so the reference
// frame always fits on the screen and the longer side gets more units (a
// 2400x1080 phone gives a canvas of 1600x720 units at 1.5 pixels a unit).
// On a screen with safe-area insets the canvas's rectangle is the safe
// part (the scale fitted to it), so everything anchored to an edge stays
// clear of a notch or a home indicator. An element stretched to an edge
// of its parent (anchors 0 and 1 apart) still reaches the screen's edge
// where its parent does, in what it draws and catches (its cover): a
// shade or a curtain covers the whole screen while its children lay out in
// the safe part.
// An element keeps its offset from its anchor point when that rectangle
// changes. An object under a canvas without a RectTransform takes its
// parent's rectangle (size and pivot) and is placed by its local position
// from the parent's pivot; a label inside a button fills the button.
//
// The canvas object's own Transform belongs to the layout: its world
// position becomes the screen's centre and its scale the canvas scale.
// Rotations are ignored (rectangles stay axis-aligned); a local scale
// scales the element and its children, and a zero x or y scale hides them.
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace nocta {

class Button;
class Canvas;
class Image;
class InputField;
class Mask;
class Object;
class RectTransform;
class Text;

// The screen a canvas lays out on: its size and its safe-area insets, in
// pixels.
struct UiScreen {
  Vec2 size{1280, 720};
  UiInsets safe;
  // The safe part, in pixels; at least one pixel each way.
  UiRect SafeRect() const;
};

// Where an element is: the screen position of its pivot, the pixels per
// unit of its own space, its rectangle in that space (from the pivot), and
// how far past each side of it its cover reaches (units of its space).
struct UiFrame {
  Vec2 origin;
  Vec2 scale{1, 1};
  UiRect rect;
  UiInsets bleed;
  UiRect Screen() const;
  UiRect Cover() const;
};

// The widgets of one object that are active and enabled (null otherwise).
struct UiWidgets {
  Image* image = nullptr;
  Text* text = nullptr;
  Mask* mask = nullptr;
  Button* button = nullptr;
  InputField* field = nullptr;
};

// One visible element of a walk, with its widgets.
struct UiElement : UiWidgets {
  Object* object = nullptr;
  UiFrame frame;
  UiRect screen;  // pixels
  UiRect cover;   // pixels: what its image draws over and catches touches in
  UiRect clip;    // pixels: what the masks around it leave visible
};

// Receives the visible elements of a canvas in drawing order (parents
// before their children, earlier siblings first).
class UiVisitor {
 public:
  virtual ~UiVisitor() = default;
  // False skips the element's children.
  virtual bool Enter(const UiElement& e) = 0;
  // After the children.
  virtual void Leave(const UiElement&) {}
};

class UiLayout {
 public:
  static constexpr Vec2 kReference{1280, 720};
  // Pixels per unit on a screen (or a safe part) of this size.
  static float CanvasScale(Vec2 screen);

  // Lays out the canvas's active elements (nested canvases are their own)
  // and hands the visible ones to `visitor` when there is one. Inactive
  // objects cost nothing. Allocates nothing.
  static void Walk(Canvas& canvas, const UiScreen& screen, UiVisitor* visitor);
  // The nearest canvas at or above `o`, enabled or not; null when none.
  static Canvas* CanvasOf(const Object& o);
  // Lays out the chain from the element's canvas down to it; false (and
  // `out` untouched) when it is under no canvas.
  static bool FrameOf(Object& o, const UiScreen& screen, UiFrame& out);

 private:
  static UiFrame CanvasFrame(Canvas& canvas, const UiScreen& screen);
  static UiFrame ChildFrame(const UiFrame& parent, Object& child);
};

}  // namespace nocta
