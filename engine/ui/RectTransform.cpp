#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("size", &RectTransform::size);
}

void RectTransform::Created() { service<UiSystem>().ScreenRect(object()); }

void RectTransform::Enabled() { Created(); }

Vec2 RectTransform::anchoredPosition() const {
  Vec3 p = transform().localPosition();
  Vec2 local{p.x, p.y};
  if (!placed_) return local;
  return local == written_ ? anchored_ : local - reference_;
}

Vec2 RectTransform::Settle(Vec2 reference) {
  // Until its first layout the local position is the authored anchor
  // offset; after it, a local position other than the one written here is
  // a move made by code.
  anchored_ = anchoredPosition();
  Vec3 local = transform().localPosition();
  Vec2 placed = reference + anchored_;
  if (placed.x != local.x || placed.y != local.y)
    transform().SetLocalPosition({placed.x, placed.y, local.z});
  written_ = placed;
  reference_ = reference;
  placed_ = true;
  return placed;
}

void RectTransform::SetAnchoredPosition(Vec2 a) {
  anchored_ = a;
  Vec3 p = transform().localPosition();
  if (!placed_) {
    transform().SetLocalPosition({a.x, a.y, p.z});
    return;
  }
  written_ = reference_ + a;
  transform().SetLocalPosition({written_.x, written_.y, p.z});
}

}  // namespace nocta
