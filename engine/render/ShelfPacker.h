#pragma once
// Packs rectangles into a fixed area in rows ("shelves"): glyphs of one
// size have nearly one height, so rows waste little and inserting is cheap.
#include <vector>

namespace nocta {

class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  // Finds room for w × h; false when the area is full.
  bool Insert(int w, int h, int& x, int& y);
  void Clear();

 private:
  struct Shelf {
    int y, height, used;
  };
  int width_, height_;
  int top_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace nocta
