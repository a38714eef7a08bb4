#pragma once
// Runs a camera's screen filters: each reads the image so far and fills the
// next, in offscreen images reused from frame to frame; the last one fills
// the camera's own target. The filters draw through the FilterContext this
// chain gives them: their shaders' passes compiled on first use, their
// textures uploaded on first use, temporaries from a pool.
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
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
  // The image a camera that asks for depth and normals draws them into.
  RenderTexture& DepthNormals(int w, int h);
  // Filters `source` (from Source()) through `filters`; `bindFinal` binds
  // the camera's target, whose viewport is x, y, w, h. `depthNormals` is
  // what the shaders read as uDepthNormals (null: nothing drawn there).
  void Run(const std::vector<ScreenFilter*>& filters, RenderTexture& source,
           const RenderTexture* depthNormals, const std::function<void()>& bindFinal, int x, int y,
           int w, int h, float time);
  // Draws `source` over the whole viewport of the bound target.
  void Copy(RenderTexture& source);

  // Temporaries in the pool (in use or free), for tests of its reuse.
  size_t pooledTemporaries() const { return pool_.size(); }
  // Shaders with compiled passes, for tests of their release.
  size_t compiledShaders() const { return programs_.size(); }

 private:
  class Context;
  struct Temporary {
    std::unique_ptr<RenderTexture> image;
    bool inUse = false;
    uint64_t lastRun = 0;
    bool depth = false;
  };

  ShaderProgram& ProgramFor(const Shader& shader, int pass);
  unsigned TextureFor(const Texture& t);
  void Pass(const ShaderProgram& p, const Material* m, unsigned sourceTexture, int sw, int sh,
            float time);
  RenderTexture& Take(int w, int h, int depthBits);
  void Give(RenderTexture* image);

  ShaderProgram copy_;
  struct Programs {
    std::vector<std::unique_ptr<ShaderProgram>> passes;
    uint64_t lastRun = 0;
  };
  std::unordered_map<uint64_t, Programs> programs_;  // by shader id
  struct Upload {
    unsigned name = 0;
    uint64_t lastRun = 0;
  };
  std::unordered_map<uint64_t, Upload> textures_;  // by texture id
  std::vector<Temporary> pool_;
  std::unique_ptr<RenderTexture> images_[2];
  std::unique_ptr<RenderTexture> depthNormals_;
  unsigned emptyVao_ = 0;
  unsigned nothingDrawn_ = 0;  // 1×1: what uDepthNormals reads without an image
  uint64_t run_ = 0;
  const RenderTexture* currentDepthNormals_ = nullptr;
};

}  // namespace nocta
