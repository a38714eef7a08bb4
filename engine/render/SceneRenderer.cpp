#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/ShaderSources.h"

namespace nocta {

namespace {

// Content colours are in display (gamma) space; light adds up linearly.
// Squaring is the shader's inverse of its square root on output.
void Linear(int location, Color c, float scale = 1) {
  glUniform3f(location, c.r * c.r * scale, c.g * c.g * scale, c.b * c.b * scale);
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

}  // namespace

SceneRenderer::SceneRenderer() : lit_(shaders::kLitVertex, shaders::kLitFragment, "lit") {
  auto u = [&](const char* n) { return lit_.Uniform(n); };
  u_ = {u("uModel"),        u("uViewProj"), u("uNormalMatrix"), u("uColor"),    u("uEmission"),
        u("uPatternColor"), u("uPattern"),  u("uPatternScale"), u("uLit"),      u("uAmbient"),
        u("uDirDirection"), u("uDirColor"), u("uPointCount"),   u("uPointPos"), u("uPointColor"),
        u("uCameraPos"),    u("uFogColor"), u("uFog")};
}

void SceneRenderer::SetFrameUniforms(RenderQueue& queue, const Camera& camera,
                                     const Matrix4& viewProj) {
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, viewProj.m);
  Vec3 eye = camera.transform().position();
  glUniform3f(u_.cameraPos, eye.x, eye.y, eye.z);
  const Environment* env = queue.environment();
  Environment defaults;
  if (!env) env = &defaults;
  Linear(u_.ambient, env->ambientColor, brightness);
  if (const LightItem* sun = queue.directional()) {
    Linear(u_.dirColor, sun->light->color, sun->light->intensity * brightness);
    glUniform3f(u_.dirDirection, sun->direction.x, sun->direction.y, sun->direction.z);
  } else {
    glUniform3f(u_.dirColor, 0, 0, 0);
    glUniform3f(u_.dirDirection, 0, -1, 0);
  }
  Linear(u_.fogColor, env->fogColor);
  float span = std::max(env->fogEnd - env->fogStart, 1e-3f);
  glUniform3f(u_.fog, env->fogStart, 1.0f / span, env->fog ? 1.0f : 0.0f);
}

void SceneRenderer::Draw(RenderQueue& queue, const DrawItem& item) {
  const MeshRenderer& r = *item.renderer;
  const GpuMesh& mesh = meshes_.Get(r.mesh, r.size, r.segments);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, item.model.m);
  float normal[9];
  NormalMatrix(item.model, normal);
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, normal);
  glUniform4f(u_.color, r.color.r * r.color.r, r.color.g * r.color.g, r.color.b * r.color.b,
              r.color.a);
  Linear(u_.emission, r.emission);
  Linear(u_.patternColor, r.patternColor);
  glUniform1i(u_.pattern, static_cast<int>(r.pattern));
  glUniform1f(u_.patternScale, std::max(r.patternScale, 1e-3f));
  glUniform1f(u_.lit, r.lit ? 1.0f : 0.0f);

  const LightItem* picked[Light::kMaxPointLights];
  int n = r.lit ? queue.PickPointLights(item, picked) : 0;
  float pos[4 * Light::kMaxPointLights], col[4 * Light::kMaxPointLights];
  for (int i = 0; i < n; ++i) {
    const Light& l = *picked[i]->light;
    Vec3 p = picked[i]->position;
    float k = l.intensity * brightness;
    float v[8] = {p.x,
                  p.y,
                  p.z,
                  l.range,
                  l.color.r * l.color.r * k,
                  l.color.g * l.color.g * k,
                  l.color.b * l.color.b * k,
                  1};
    std::copy(v, v + 4, pos + 4 * i);
    std::copy(v + 4, v + 8, col + 4 * i);
  }
  glUniform1i(u_.pointCount, n);
  if (n > 0) {
    glUniform4fv(u_.pointPos, n, pos);
    glUniform4fv(u_.pointColor, n, col);
  }
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  ++drawCalls;
  triangles += mesh.indexCount / 3;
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
  lit_.Use();
  SetFrameUniforms(queue, camera, viewProj);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind (b - a) × (c - a) outwards in the world's left-handed
  // axes; the projection keeps those axes, so outward faces arrive on
  // screen clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  for (DrawItem* item : solid_) Draw(queue, *item);

  if (!seeThrough_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (DrawItem* item : seeThrough_) Draw(queue, *item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace nocta
