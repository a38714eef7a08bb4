#pragma once
// The loading curtain shown while an unfinished run is simulated again
// before the player takes it up: the scenes' own curtain (its colour, its
// 読み込み中... at the lower right, the bar at the bottom) drawn straight
// onto the window, since the engine being simulated must not be touched,
// with the share of the run simulated so far on the bar and as a number.
#include "engine/render/Painter.h"

namespace nocta {

class Renderer;

class ResumeCurtain {
 public:
  // Draws as the renderer's topmost overlay until destroyed.
  explicit ResumeCurtain(Renderer& renderer);
  ~ResumeCurtain();
  ResumeCurtain(const ResumeCurtain&) = delete;
  ResumeCurtain& operator=(const ResumeCurtain&) = delete;

  // 0 ... 1.
  void SetProgress(float share) { progress_ = share; }
  void Draw(Painter& painter) const;

 private:
  Renderer& renderer_;
  int overlay_ = 0;
  float progress_ = 0;
};

}  // namespace nocta
