#include "engine/render/ShelfPacker.h"

namespace nocta {

bool ShelfPacker::Insert(int w, int h, int& x, int& y) {
  if (w > width_ || h > height_) return false;
  // The lowest shelf that fits without wasting more than a third of it.
  Shelf* best = nullptr;
  for (auto& s : shelves_)
    if (h <= s.height && h * 3 >= s.height * 2 && s.used + w <= width_ &&
        (!best || s.height < best->height))
      best = &s;
  if (!best) {
    if (top_ + h > height_) return false;
    shelves_.push_back({top_, h, 0});
    top_ += h;
    best = &shelves_.back();
  }
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

void ShelfPacker::Clear() {
  shelves_.clear();
  top_ = 0;
}

}  // namespace nocta
