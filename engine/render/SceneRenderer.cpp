#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/LightBake.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UniformCache.h"
#include "engine/render/WorldTextRenderer.h"

namespace nocta {

namespace {

// Content colours are in display (gamma) space; light adds up linearly.
// Squaring is the shader's inverse of its square root on output.
Vec3 Linear(Color c, float scale = 1) {
  return {c.r * c.r * scale, c.g * c.g * scale, c.b * c.b * scale};
}

// Inverse transpose of the model's 3×3 part, so normals stay at right
// angles to surfaces under non-uniform scale.
void NormalMatrix(const Matrix4& m, float out[9]) {
  float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The cofactor matrix is the inverse transpose times det; columns first.
  float cof[3][3] = {{A, B, C},
                     {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                     {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * k;
}

// Depth-tested, back faces culled, no blending. Meshes wind (b - a) × (c - a)
// outwards in the world's left-handed axes; the projection keeps those axes,
// so outward faces arrive on screen clockwise.
void SolidState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
}

}  // namespace

struct SceneRenderer::Program {
  Program(Source source, bool lit, int pointLights, int pattern)
      : shader(Defines(source, lit, pointLights, pattern) + shaders::kLitVertex,
               Defines(source, lit, pointLights, pattern) + shaders::ToneCurveSource() +
                   shaders::kLitFragment,
               "lit") {
    auto u = [&](const char* n) { return shader.Uniform(n); };
    model = u("uModel");
    viewProj = u("uViewProj");
    normalMatrix = u("uNormalMatrix");
    color = u("uColor");
    emission = u("uEmission");
    patternColor = u("uPatternColor");
    patternScale = u("uPatternScale");
    ambient = u("uAmbient");
    dirDirection = u("uDirDirection");
    dirColor = u("uDirColor");
    pointPos = u("uPointPos");
    pointColor = u("uPointColor");
    cameraPos = u("uCameraPos");
    fogColor = u("uFogColor");
    fog = u("uFog");
    cube = u("uCube");
    exposure = u("uExposure");
  }
  static std::string Defines(Source source, bool lit, int pointLights, int pattern) {
    return "#define LIT " + std::to_string(lit ? 1 : 0) + "\n#define POINT_LIGHTS " +
           std::to_string(pointLights) + "\n#define PATTERN " + std::to_string(pattern) +
           "\n#define BAKED " + (source == Source::kBaked ? "1" : "0") + "\n#define PROBE " +
           (source == Source::kProbe ? "1" : "0") + "\n" +
           // Light from a bake always has an exposure: no plain-gamma branch.
           (source != Source::kLamps ? "#define EXPOSED 1\n" : "");
  }

  ShaderProgram shader;
  int model, viewProj, normalMatrix, color, emission, patternColor, patternScale;
  int ambient, dirDirection, dirColor, pointPos, pointColor, cameraPos, fogColor, fog;
  int cube, exposure;
  uint64_t pass = 0;  // the camera pass whose uniforms it holds
  // The per-draw uniforms it holds, by slot.
  enum Slot {
    kModel,
    kColor,
    kEmission,
    kPatternColor,
    kPatternScale,
    kCube,
    kPointPos,
    kPointColor
  };
  UniformCache sent;
};

SceneRenderer::SceneRenderer(const Font& font, GlyphAtlas& atlas)
    : texts_(std::make_unique<WorldTextRenderer>(font, atlas)) {
  // The commonest variant now, so a broken driver shows at start-up rather
  // than in the middle of play.
  ProgramFor(Source::kLamps, true, 0, 0);
}

SceneRenderer::~SceneRenderer() = default;

SceneRenderer::Program& SceneRenderer::ProgramFor(Source source, bool lit, int pointLights,
                                                  int pattern) {
  if (!lit) source = Source::kLamps;  // unlit: no light of any kind
  pointLights =
      lit && source == Source::kLamps ? std::clamp(pointLights, 0, Light::kMaxPointLights) : 0;
  pattern = std::clamp(pattern, 0, kPatterns - 1);
  int index = ((static_cast<int>(source) * 2 + (lit ? 1 : 0)) * (Light::kMaxPointLights + 1) +
               pointLights) *
                  kPatterns +
              pattern;
  auto& p = programs_[index];
  if (!p) p = std::make_unique<Program>(source, lit, pointLights, pattern);
  return *p;
}

void SceneRenderer::SetPassUniforms(Program& p) {
  const Pass& s = pass_;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, s.viewProj.m);
  glUniform3f(p.cameraPos, s.eye.x, s.eye.y, s.eye.z);
  glUniform3f(p.ambient, s.ambient.x, s.ambient.y, s.ambient.z);
  glUniform3f(p.dirColor, s.dirColor.x, s.dirColor.y, s.dirColor.z);
  glUniform3f(p.dirDirection, s.dirDirection.x, s.dirDirection.y, s.dirDirection.z);
  glUniform3f(p.fogColor, s.fogColor.x, s.fogColor.y, s.fogColor.z);
  glUniform3f(p.fog, s.fog.x, s.fog.y, s.fog.z);
  glUniform1f(p.exposure, s.exposure);
  p.pass = s.id;
}

void SceneRenderer::BeginPass(RenderQueue& queue, const Camera& camera, const Matrix4& viewProj) {
  Pass& s = pass_;
  ++s.id;
  s.viewProj = viewProj;
  s.eye = camera.transform().position();
  const Environment* env = queue.environment();
  Environment defaults;
  if (!env) env = &defaults;
  s.ambient = Linear(env->ambientColor, brightness);
  if (const LightItem* sun = queue.directional()) {
    s.dirColor = Linear(sun->light->color, sun->light->intensity * brightness);
    s.dirDirection = sun->direction;
  } else {
    s.dirColor = {};
    s.dirDirection = {0, -1, 0};
  }
  s.fogColor = Linear(env->fogColor);
  float span = std::max(env->fogEnd - env->fogStart, 1e-3f);
  s.fog = {env->fogStart, 1.0f / span, env->fog ? 1.0f : 0.0f};
  LightBake* bake = queue.bake();
  s.exposure = bake ? Exposure(*bake, camera) * brightness * brightness : kPlainExposure;
}

float SceneRenderer::Exposure(LightBake& bake, const Camera& camera) {
  // The eye adapts to the light where it stands, not all the way: a lit
  // room stays brighter than a dark corridor, which stays readable.
  const AmbientCube* cube = bake.Probe(camera.transform().position());
  float lum = 0;
  for (Vec3 c : *cube) lum += (0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z) / 6;
  float target = std::clamp(kAdaptKey / std::pow(std::max(lum, 1e-4f), kAdaptShare), kMinExposure,
                            kMaxExposure);
  // Towards it over about half a second of frames, from the first value.
  auto [it, fresh] = adapted_.try_emplace(&camera, target);
  float dt = std::clamp(frameSeconds_, 0.0f, 0.25f);
  if (!fresh) it->second += (target - it->second) * (1 - std::exp(-dt / 0.5f));
  return it->second;
}

void SceneRenderer::Draw(RenderQueue& queue, const DrawItem& item) {
  const MeshRenderer& r = *item.renderer;
  const LightItem* picked[Light::kMaxPointLights];
  LightBake* bake = queue.bake();
  Source source = !bake ? Source::kLamps : r.baked ? Source::kBaked : Source::kProbe;
  int n = r.lit && source == Source::kLamps ? queue.PickPointLights(item, picked) : 0;
  Program& p = ProgramFor(source, r.lit, n, static_cast<int>(r.pattern));
  if (&p != current_) {
    p.shader.Use();
    current_ = &p;
  }
  if (p.pass != pass_.id) SetPassUniforms(p);

  const GpuMesh& mesh = item.batch ? meshes_.GetBaked(item.batch->mesh)
                        : source == Source::kBaked && r.lit
                            ? meshes_.GetBaked(*r.baked)
                            : meshes_.Get(r.mesh, r.size, r.segments);
  UniformCache& sent = p.sent;
  using S = Program::Slot;
  if (source == Source::kProbe && r.lit) {
    const AmbientCube& cube = *bake->Probe(item.center);
    float v[18];
    for (int i = 0; i < 6; ++i) {
      v[i * 3] = cube[i].x;
      v[i * 3 + 1] = cube[i].y;
      v[i * 3 + 2] = cube[i].z;
    }
    if (sent.Changed(S::kCube, v, 18)) glUniform3fv(p.cube, 6, v);
  }
  // The normal matrix follows the model's, so it is sent with it.
  if (sent.Changed(S::kModel, item.model.m, 16)) {
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
  }
  bool white = item.batch && !item.batch->coloured;  // its colours are in its light
  Vec3 c = white ? Vec3{1, 1, 1} : Linear(r.color);
  if (float v[4] = {c.x, c.y, c.z, r.color.a}; sent.Changed(S::kColor, v, 4))
    glUniform4fv(p.color, 1, v);
  Vec3 e = white ? Vec3{} : Linear(r.emission);
  if (float v[3] = {e.x, e.y, e.z}; sent.Changed(S::kEmission, v, 3))
    glUniform3fv(p.emission, 1, v);
  if (r.pattern != Pattern::kNone) {
    Vec3 pc = Linear(r.patternColor);
    if (float v[3] = {pc.x, pc.y, pc.z}; sent.Changed(S::kPatternColor, v, 3))
      glUniform3fv(p.patternColor, 1, v);
    float scale = std::max(r.patternScale, 1e-3f);
    if (sent.Changed(S::kPatternScale, &scale, 1)) glUniform1f(p.patternScale, scale);
  }
  if (n > 0) {
    float pos[4 * Light::kMaxPointLights], col[4 * Light::kMaxPointLights];
    for (int i = 0; i < n; ++i) {
      const Light& l = *picked[i]->light;
      Vec3 at = picked[i]->position;
      Vec3 k = Linear(l.color, l.intensity * brightness);
      float v[8] = {at.x, at.y, at.z, 1.0f / (l.range * l.range), k.x, k.y, k.z, 1};
      std::copy(v, v + 4, pos + 4 * i);
      std::copy(v + 4, v + 8, col + 4 * i);
    }
    if (sent.Changed(S::kPointPos, pos, 4 * n)) glUniform4fv(p.pointPos, n, pos);
    if (sent.Changed(S::kPointColor, col, 4 * n)) glUniform4fv(p.pointColor, n, col);
  }
  DrawElements(mesh, item);
}

void SceneRenderer::DrawElements(const GpuMesh& mesh, const DrawItem& item) {
  // A mesh just uploaded may reuse the name of one deleted while bound.
  if (mesh.vao != vao_ || meshes_.uploads() != vaoUploads_) {
    glBindVertexArray(mesh.vao);
    vao_ = mesh.vao;
    vaoUploads_ = meshes_.uploads();
  }
  int count = mesh.indexCount;
  if (item.count) {
    // The range tells the driver which vertices to shade: a software one
    // would otherwise shade the whole mesh's for each part.
    count = static_cast<int>(item.count);
    glDrawRangeElements(GL_TRIANGLES, item.firstVertex, item.lastVertex, count, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(item.first) * 4));
  } else {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  }
  ++drawCalls;
  triangles += count / 3;
}

void SceneRenderer::DrawCamera(RenderQueue& queue, const Camera& camera, int x, int y, int w,
                               int h) {
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);  // a clear must stay inside the viewport
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == ClearFlags::kColor) {
    Color c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == ClearFlags::kDepth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  float aspect = static_cast<float>(w) / static_cast<float>(h);
  queue.Select(camera, aspect, solid_, seeThrough_);
  Matrix4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  BeginPass(queue, camera, viewProj);
  current_ = nullptr;
  vao_ = 0;

  SolidState();
  for (DrawItem* item : solid_) Draw(queue, *item);

  if (!queue.texts().empty()) {
    constexpr float kDegrees = 3.14159265f / 180;
    WorldTextRenderer::View view{
        viewProj,
        pass_.eye,
        static_cast<float>(h) * 0.5f / std::tan(camera.fieldOfView * 0.5f * kDegrees),
        pass_.fogColor,
        pass_.fog,
        pass_.exposure};
    drawCalls += texts_->Draw(queue.texts(), camera, view);
    current_ = nullptr;
    vao_ = 0;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  if (!seeThrough_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (DrawItem* item : seeThrough_) Draw(queue, *item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  current_ = nullptr;
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawDepthNormals(RenderQueue& queue, const Camera& camera, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!depthNormals_)
    depthNormals_ = std::make_unique<ShaderProgram>(
        shaders::kDepthNormalsVertex, shaders::kDepthNormalsFragment, "depth normals");
  const ShaderProgram& p = *depthNormals_;
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Nothing drawn reads as facing the viewer at the far plane.
  glClearColor(0.5f, 0.5f, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  float aspect = static_cast<float>(w) / static_cast<float>(h);
  queue.Select(camera, aspect, solid_, seeThrough_);
  Matrix4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  p.Use();
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  // Rows: the camera's right, up and backward in the world.
  Quat r = camera.transform().rotation();
  Vec3 right = r * Vec3{1, 0, 0}, up = r * Vec3{0, 1, 0}, fwd = r * Vec3{0, 0, 1};
  float viewRot[9] = {right.x, up.x, -fwd.x, right.y, up.y, -fwd.y, right.z, up.z, -fwd.z};
  glUniformMatrix3fv(p.Uniform("uViewRot"), 1, GL_FALSE, viewRot);
  Vec3 eye = camera.transform().position();
  glUniform3f(p.Uniform("uEye"), eye.x, eye.y, eye.z);
  Vec3 axis = fwd * (1.0f / std::max(camera.farClip, 1e-3f));
  glUniform3f(p.Uniform("uDepthAxis"), axis.x, axis.y, axis.z);
  int model = p.Uniform("uModel"), normalMatrix = p.Uniform("uNormalMatrix");
  vao_ = 0;

  SolidState();
  for (DrawItem* item : solid_) {
    const MeshRenderer& mr = *item->renderer;
    // A part runs through its baked mesh's index list.
    const GpuMesh& mesh = item->batch   ? meshes_.GetBaked(item->batch->mesh)
                          : item->count ? meshes_.GetBaked(*mr.baked)
                                        : meshes_.Get(mr.mesh, mr.size, mr.segments);
    glUniformMatrix4fv(model, 1, GL_FALSE, item->model.m);
    float normal[9];
    NormalMatrix(item->model, normal);
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, normal);
    DrawElements(mesh, *item);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  current_ = nullptr;
}

}  // namespace nocta
