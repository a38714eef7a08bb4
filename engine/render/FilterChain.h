#pragma once
// Runs a camera's screen filters: each pass reads the image so far and
// writes the next, in offscreen images reused from frame to frame; the last
// pass writes into the camera's own target.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenFilter.h"
#include "engine/render/ShaderProgram.h"

namespace nocta {

class FilterChain {
 public:
  FilterChain();  // needs the graphics context
  ~FilterChain();

  // The offscreen image a filtered camera draws into first.
  RenderTexture& Source(int w, int h);
  // Filters `source` (from Source()) through `filters`; `bindFinal` binds
  // the camera's target, whose viewport is x, y, w, h.
  void Run(const std::vector<const ScreenFilter*>& filters, RenderTexture& source,
           const std::function<void()>& bindFinal, int x, int y, int w, int h, float time);
  // Draws `source` over the whole viewport of the bound target.
  void Copy(RenderTexture& source);

 private:
  ShaderProgram& ProgramFor(const ScreenFilter& f);
  void Pass(ShaderProgram& p, const ScreenFilter* f, RenderTexture& source, float time);

  ShaderProgram copy_;
  std::unordered_map<std::string, std::unique_ptr<ShaderProgram>> programs_;  // by source text
  std::unique_ptr<RenderTexture> images_[2];
  unsigned emptyVao_ = 0;
};

}  // namespace nocta
