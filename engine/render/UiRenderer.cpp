#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CameraView.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

namespace {

// The box of a slider's number beside it, in canvas units.
constexpr float kValueGap = 14, kValueWidth = 90;

Rect ToRect(const UiRect& r) { return {r.x, r.y, r.w, r.h}; }

Color Tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

bool Overlaps(const UiRect& a, const UiRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

class Drawing : public UiVisitor {
 public:
  explicit Drawing(Painter& p) : p_(p) {}

  bool Enter(const UiElement& e) override {
    // Pixels per canvas unit of this element, for sizes given in units.
    float sy = std::fabs(e.frame.scale.y);
    float s = std::min(std::fabs(e.frame.scale.x), sy);
    Rect r = ToRect(e.screen);
    // An image stretched to the screen's edge covers the safe-area insets too.
    if (const Image* image = e.image; image && Overlaps(e.cover, e.clip)) {
      Color c = image->color;
      if (e.button) c = Tint(c, e.button->Tint());
      float radius = image->cornerRadius * s;
      Rect cover = ToRect(e.cover);
      if (c.a > 0) p_.FillRect(cover, c, radius);
      if (image->outline > 0 && image->outlineColor.a > 0)
        p_.StrokeRect(cover, image->outlineColor, image->outline * s, radius);
    }
    if (auto* view = e.object->GetComponent<CameraView>();
        view && view->isActiveAndEnabled() && view->camera && view->camera->targetTexture &&
        Overlaps(e.screen, e.clip))
      p_.DrawImage(r, *view->camera->targetTexture, view->tint);
    // Texts are not culled by their rectangle: glyphs may overhang it.
    if (const Text* text = e.text; text && !text->text().empty() && text->color.a > 0) {
      TextStyle style = TextStyle::FromAlignment(text->alignment, text->fontSize * sy, text->color);
      style.wrap = text->wrap;
      style.rich = text->richText;
      p_.DrawText(r, text->shown(), style);
    }
    if (const Slider* slider = e.object->GetComponent<Slider>();
        slider && slider->isActiveAndEnabled())
      if (std::string_view value = slider->valueText(); !value.empty()) {
        // Middle-left in a box beside the slider's right end.
        TextStyle style = TextStyle::FromAlignment(3, slider->valueFontSize * sy, {1, 1, 1, 0.9f});
        style.wrap = false;
        style.rich = false;
        p_.DrawText({r.right() + kValueGap * s, r.y, kValueWidth * s, r.h}, value, style);
      }
    if (e.mask) p_.PushClip(r);
    return true;
  }
  void Leave(const UiElement& e) override {
    if (e.mask) p_.PopClip();
  }

 private:
  Painter& p_;
};

}  // namespace

UiRenderer::UiRenderer(UiSystem& ui) : ui_(ui) {}

UiRenderer::UiRenderer(UiSystem& ui, Renderer& renderer, int order)
    : ui_(ui), renderer_(&renderer) {
  // One pointer captured: the overlay's function needs no allocation when
  // the renderer copies it each frame.
  overlay_ = renderer.AddOverlay(order, [this](Painter& p) { Draw(p); });
  renderer.SetCover([this](Vec2 size) { return SceneShowing(size); });
}

UiRenderer::~UiRenderer() {
  if (!renderer_) return;
  renderer_->RemoveOverlay(overlay_);
  renderer_->SetCover(nullptr);
}

float UiRenderer::SceneShowing(Vec2 size) {
  class Cover : public UiVisitor {
   public:
    explicit Cover(Vec2 size) : size_(size) {}
    bool Enter(const UiElement& e) override {
      auto whole = [&](const UiRect& r) {
        return r.x <= 0 && r.y <= 0 && r.right() >= size_.x && r.top() >= size_.y;
      };
      if (const Image* image = e.image;
          image && image->cornerRadius <= 0 && whole(e.cover) && whole(e.clip)) {
        Color c = image->color;
        if (e.button) c = Tint(c, e.button->Tint());
        showing *= 1 - std::clamp(c.a, 0.0f, 1.0f);
      }
      return true;
    }
    void Leave(const UiElement&) override {}
    float showing = 1;

   private:
    Vec2 size_;
  } cover(size);
  ui_.SetScreenSize(size);
  for (const auto& canvas : ui_.canvases()) UiLayout::Walk(*canvas, ui_.screen(), &cover);
  return cover.showing;
}

void UiRenderer::Draw(Painter& painter) {
  ui_.SetScreenSize(painter.size());
  Drawing drawing(painter);
  const auto& canvases = ui_.canvases();
  for (size_t i = 0; i < canvases.size(); ++i) UiLayout::Walk(*canvases[i], ui_.screen(), &drawing);
}

}  // namespace nocta
