#pragma once
// The user interface at run time: the canvases that are live, the screen
// they lay out on, pointer routing and the input field that has the text
// focus. The engine owns one (Engine::ui()) and runs it in frame step 1,
// right after the platform's input:
//   - every live canvas is laid out;
//   - each new pointer goes to the topmost element under it that catches
//     touches (see PointerRouter.h), which keeps it until it ends;
//   - the focused input field takes this frame's typed text and keys.
// In each physics step it also tests the 2D colliders for overlaps
// (RectCollider.h).
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace nocta {

class Canvas;
class InputField;
class Object;
class RectCollider;
class Text;

class UiSystem {
 public:
  UiSystem();

  // Frame step 1.
  void Update(Input& input);

  // The screen in pixels. Headless it stays 1280x720; the drawing sets it
  // to the drawn size each frame, so a touch is routed by what was on the
  // screen when it landed.
  Vec2 screenSize() const { return screen_; }
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  // Pixels to keep clear at the screen's edges (a phone's notch, status
  // bar, home indicator): canvases lay out in the rest. None on a desktop
  // unless asked for (--safe-area); the browser's page reports a phone's.
  void SetSafeArea(UiInsets pixels) { safe_ = pixels; }
  UiInsets safeArea() const { return safe_; }
  UiScreen screen() const { return {screen_, safe_}; }
  // The safe part of the screen, in pixels.
  UiRect safeRect() const { return screen().SafeRect(); }
  // Pixels per canvas unit.
  float canvasScale() const;

  // The font texts are measured with: the one the drawing uses (the
  // window's), or one the headless runner or a test loaded. Without one a
  // plain estimate stands in (full-width characters one em, others about
  // half). The font must outlive its use here; null goes back to the
  // estimate.
  void SetFont(const GlyphMetrics* font) { font_ = font; }
  bool hasFont() const { return font_ != nullptr; }
  // Width and height, in canvas units, that the text takes when drawn at
  // `pixelsPerUnit` (the canvas scale unless given), wrapped at `maxWidth`
  // units (0: only at explicit breaks). Measured at the pixel size the
  // drawing uses, so sizes fitted to it hold at every screen size.
  Vec2 MeasureText(std::string_view utf8, float fontSize, float maxWidth, bool rich = true,
                   float pixelsPerUnit = 0) const;
  Vec2 MeasureText(const Text& text, float maxWidth, float pixelsPerUnit = 0) const;

  // The element's rectangle in screen pixels, laying out the chain from its
  // canvas on the way; empty when the object is under no canvas.
  UiRect ScreenRect(Object& element);
  // Lays out every live canvas (done each frame before routing and before
  // drawing; call it to see a change of anchors at once).
  void LayOut();
  // Live canvases (active and enabled), lowest sort order first.
  const std::vector<Canvas*>& canvases();

  // The topmost element that catches touches at a screen point, or null.
  Object* ElementAt(Vec2 screen);
  // The element a pointer went to while it is down; null when it started
  // on no element.
  Object* PointerTarget(int pointerId) const { return router_.TargetOf(pointerId); }
  // What a press of the resting mouse would reach (the receiver routing
  // would pick), for hover looks; null while the mouse is held, captured
  // for looking, off the window or over nothing that takes presses. As of
  // step 1.
  Object* hovered() const { return hovered_.get(); }
  // Pointers on the screen now (pressed mouse included), as of step 1.
  const std::vector<Pointer>& screenPointers() const { return onScreen_; }
  // Of those, the touches (not the mouse).
  int touchCount() const;

  // The input field that takes typed text, or null.
  InputField* focusedField() const { return focused_.get(); }
  // Gives the text focus to `field` (ending the edit of another field).
  void Focus(InputField& field);
  // Ends the current edit: the field runs its end-of-edit calls.
  void EndEdit();
  // Drops the focus without the end-of-edit calls (the field went away).
  void Unfocus(InputField& field);

  // Called by canvases as they become live and stop being live.
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  // Called by 2D colliders as they become active and enabled and stop.
  void AddCollider(RectCollider& c);
  void RemoveCollider(RectCollider& c);
  // A physics step's 2D trigger test: tells the objects of the pairs that
  // began to overlap since the last step.
  void StepTriggers();
  // Called by the router when a pointer goes down on `target` (may be null).
  void PointerPressed(Object* target);

 private:
  void SortCanvases();

  Vec2 screen_{1280, 720};
  UiInsets safe_;
  const GlyphMetrics* font_ = nullptr;
  std::vector<Canvas*> canvases_;  // live ones, in the order they became live
  PointerRouter router_;
  std::vector<Pointer> onScreen_;
  Handle<InputField> focused_;
  Handle<Object> hovered_;
  std::vector<RectCollider*> colliders_;
  using Pair = std::pair<Handle<RectCollider>, Handle<RectCollider>>;
  std::vector<Pair> overlapping_;  // as of the last step
  std::vector<Pair> scratch_;
};

}  // namespace nocta
