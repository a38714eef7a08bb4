#pragma once
// Draws what one camera sees: clears as the camera says, then the solid
// meshes nearest first (cheap on fill rate: hidden pixels fail the depth
// test early), then the texts placed in the world, then the see-through
// meshes farthest first, blended. Each
// draw uses the shader variant made for its material and its number of
// lamps, so a pixel pays only for what lights it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"

namespace nocta {

class Font;
class GlyphAtlas;
class LightBake;
class WorldTextRenderer;

class SceneRenderer {
 public:
  // Needs the graphics context; world texts take their glyphs from `atlas`,
  // which must outlive it.
  SceneRenderer(const Font& font, GlyphAtlas& atlas);
  ~SceneRenderer();
  // Into the bound target, in the viewport x, y, w, h (pixels).
  void DrawCamera(RenderQueue& queue, const Camera& camera, int x, int y, int w, int h);
  // The camera's solid meshes as view-space normals and distances (for its
  // screen filters; Shader.h gives the packing) into the bound target, w × h.
  void DrawDepthNormals(RenderQueue& queue, const Camera& camera, int w, int h);

  int drawCalls = 0;
  int triangles = 0;
  size_t meshCount() const { return meshes_.size(); }
  // The player's brightness: the exposure times its square where light
  // is baked, else a scale on every light.
  float brightness = 1;
  // The frame's time in seconds, before its cameras (the eye adapts over
  // time).
  void SetTime(float t) {
    frameSeconds_ = t - time_;
    time_ = t;
  }

  // Exposure where no light bake sets it: plain gamma, no tone curve
  // (the brightness scales the lights instead).
  static constexpr float kPlainExposure = 0;
  // Baked scenes adapt to the light at the eye L: kAdaptKey / L^kAdaptShare,
  // within kMinExposure ... kMaxExposure.
  static constexpr float kAdaptKey = 1.05f, kAdaptShare = 0.6f;
  static constexpr float kMinExposure = 1.2f, kMaxExposure = 10;

 private:
  // One compiled variant of the lit shaders and its uniform locations.
  struct Program;
  // Where a draw's light comes from: lamps per pixel (no bake), its baked
  // vertices, or the bake's probes.
  enum class Source { kLamps, kBaked, kProbe };
  // The variant for a draw, compiled the first time a draw needs it.
  Program& ProgramFor(Source source, bool lit, int pointLights, int pattern);
  float Exposure(LightBake& bake, const Camera& camera);
  void BeginPass(RenderQueue& queue, const Camera& camera, const Matrix4& viewProj);
  void SetPassUniforms(Program& p);
  void Draw(RenderQueue& queue, const DrawItem& item);
  // The item's run of the mesh's indices (all of them unless it is a part).
  void DrawElements(const GpuMesh& mesh, const DrawItem& item);

  // source × lit × point lights (0 ... Light::kMaxPointLights) × pattern.
  static constexpr int kPatterns = 4;
  static constexpr int kVariants = 3 * 2 * (Light::kMaxPointLights + 1) * kPatterns;
  std::unique_ptr<Program> programs_[kVariants];
  Program* current_ = nullptr;
  unsigned vao_ = 0;         // bound by the last draw of this pass
  uint64_t vaoUploads_ = 0;  // the mesh cache's uploads when it was bound
  // What the camera being drawn sets for every draw; a program takes it
  // when it is first used for that camera.
  struct Pass {
    uint64_t id = 0;
    Matrix4 viewProj;
    Vec3 eye, ambient, dirColor, dirDirection, fogColor, fog;
    float exposure = kPlainExposure;
  } pass_;
  // Each camera's adapted exposure (a camera gone leaves a stale entry,
  // harmless: a new one at its address starts from it).
  std::unordered_map<const Camera*, float> adapted_;
  float time_ = 0, frameSeconds_ = 0;
  MeshCache meshes_;
  std::unique_ptr<ShaderProgram> depthNormals_;  // made when a camera first asks
  std::unique_ptr<WorldTextRenderer> texts_;
  std::vector<DrawItem*> solid_, seeThrough_;
};

}  // namespace nocta
