#include "engine/render/FilterChain.h"

#include <epoxy/gl.h>

#include "engine/core/TypeInfo.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ShaderSources.h"

namespace nocta {

namespace {
class GlFilterParams : public FilterParams {
 public:
  explicit GlFilterParams(ShaderProgram& p) : p_(p) {}
  void SetFloat(const char* name, float v) override { glUniform1f(p_.Uniform(name), v); }
  void SetVec2(const char* name, Vec2 v) override { glUniform2f(p_.Uniform(name), v.x, v.y); }
  void SetColor(const char* name, Color c) override {
    glUniform4f(p_.Uniform(name), c.r, c.g, c.b, c.a);
  }

 private:
  ShaderProgram& p_;
};
}  // namespace

FilterChain::FilterChain() : copy_(shaders::kFullscreenVertex, shaders::kCopyFragment, "copy") {
  // The full-screen triangle comes from gl_VertexID alone, but a core
  // context still wants a vertex array bound.
  glGenVertexArrays(1, &emptyVao_);
}

FilterChain::~FilterChain() {
  if (emptyVao_ && GpuContext::current()) glDeleteVertexArrays(1, &emptyVao_);
}

RenderTexture& FilterChain::Source(int w, int h) {
  if (!images_[0]) images_[0] = std::make_unique<RenderTexture>(w, h);
  images_[0]->Resize(w, h);
  return *images_[0];
}

ShaderProgram& FilterChain::ProgramFor(const ScreenFilter& f) {
  std::string body = f.FragmentShader();
  auto it = programs_.find(body);
  if (it != programs_.end()) return *it->second;
  auto p = std::make_unique<ShaderProgram>(shaders::kFullscreenVertex,
                                           std::string(shaders::kFilterPrologue) + body,
                                           "screen filter " + std::string(f.type().name));
  return *programs_.emplace(std::move(body), std::move(p)).first->second;
}

void FilterChain::Pass(ShaderProgram& p, const ScreenFilter* f, RenderTexture& source, float time) {
  p.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture());
  glUniform1i(p.Uniform("uSource"), 0);
  glUniform2f(p.Uniform("uTexel"), 1.0f / source.width(), 1.0f / source.height());
  glUniform1f(p.Uniform("uTime"), time);
  if (f) {
    GlFilterParams params(p);
    f->SetParams(params);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void FilterChain::Copy(RenderTexture& source) { Pass(copy_, nullptr, source, 0); }

void FilterChain::Run(const std::vector<const ScreenFilter*>& filters, RenderTexture& source,
                      const std::function<void()>& bindFinal, int x, int y, int w, int h,
                      float time) {
  RenderTexture* in = &source;
  for (size_t i = 0; i < filters.size(); ++i) {
    ShaderProgram& p = ProgramFor(*filters[i]);
    bool last = i + 1 == filters.size();
    if (last) {
      bindFinal();
      glViewport(x, y, w, h);
    } else {
      // Alternate between the two offscreen images.
      int next = in == images_[0].get() ? 1 : 0;
      if (!images_[next]) images_[next] = std::make_unique<RenderTexture>(w, h);
      images_[next]->Resize(w, h);
      images_[next]->BindTarget();
      glViewport(0, 0, w, h);
      Pass(p, filters[i], *in, time);
      in = images_[next].get();
      continue;
    }
    Pass(p, filters[i], *in, time);
  }
}

}  // namespace nocta
