#pragma once
// Draws what one camera sees: clears as the camera says, then the solid
// meshes nearest first (cheap on fill rate: hidden pixels fail the depth
// test early), then the see-through ones farthest first, blended.
#include <vector>

#include "engine/render/MeshCache.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"

namespace nocta {

class SceneRenderer {
 public:
  SceneRenderer();  // needs the graphics context
  // Into the bound target, in the viewport x, y, w, h (pixels).
  void DrawCamera(RenderQueue& queue, const Camera& camera, int x, int y, int w, int h);

  int drawCalls = 0;
  int triangles = 0;
  size_t meshCount() const { return meshes_.size(); }
  // Scales every light (ambient, sun, lamps): the player's brightness.
  float brightness = 1;

 private:
  void SetFrameUniforms(RenderQueue& queue, const Camera& camera, const Matrix4& viewProj);
  void Draw(RenderQueue& queue, const DrawItem& item);

  ShaderProgram lit_;
  struct Uniforms {
    int model, viewProj, normalMatrix, color, emission, patternColor, pattern, patternScale, lit;
    int ambient, dirDirection, dirColor, pointCount, pointPos, pointColor, cameraPos, fogColor, fog;
  } u_{};
  MeshCache meshes_;
  std::vector<DrawItem*> solid_, seeThrough_;
};

}  // namespace nocta
