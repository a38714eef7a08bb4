#include "engine/render/FilterChain.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/render/GpuContext.h"
#include "engine/render/ShaderSources.h"

namespace nocta {

namespace {
// Uploads, programs and temporaries nobody has used for this many runs of
// the chain are freed (a filter switched off, a scene loaded again).
constexpr uint64_t kKeepRuns = 120;
constexpr int kDepthNormalsUnit = 1;
constexpr int kFirstTextureUnit = 2;
}  // namespace

// The filters' view of one run of the chain: image ids index `images_`.
class FilterChain::Context : public FilterContext {
 public:
  Context(FilterChain& chain, const std::function<void()>& bindFinal, int x, int y, int w, int h,
          float time)
      : chain_(chain), bindFinal_(bindFinal), x_(x), y_(y), w_(w), h_(h), time_(time) {}
  ~Context() override {
    // A filter that forgot to hand one back does not keep it for ever.
    for (auto& i : images_)
      if (i.temporary) chain_.Give(i.texture);
  }

  FilterImage Add(RenderTexture* texture, bool temporary = false) {
    images_.push_back({texture, temporary});
    int id = static_cast<int>(images_.size()) - 1;
    return texture ? FilterImage{id, texture->width(), texture->height()} : FilterImage{id, w_, h_};
  }

  FilterImage GetTemporary(int width, int height, int depthBits, ImageFormat) override {
    return Add(&chain_.Take(std::max(1, width), std::max(1, height), depthBits), true);
  }
  void ReleaseTemporary(FilterImage image) override {
    Slot* s = Find(image);
    if (!s || !s->temporary) return;
    chain_.Give(s->texture);
    s->temporary = false;
    s->texture = nullptr;
    s->released = true;
  }

  void Blit(FilterImage source, FilterImage destination, const Material* material,
            int pass) override {
    Slot* from = Find(source);
    Slot* to = Find(destination);
    // The final target cannot be read, and an image cannot be both ends.
    if (!from || !to || from->released || to->released || !from->texture || from == to) {
      assert(false && "a screen filter blits from the final image or a released one");
      return;
    }
    const Shader* shader = material ? material->shader().get() : nullptr;
    if (!shader || pass >= shader->passCount()) {
      Draw(chain_.copy_, nullptr, *from->texture, to->texture);
      return;
    }
    if (pass >= 0) {
      Draw(chain_.ProgramFor(*shader, pass), material, *from->texture, to->texture);
      return;
    }
    // Every pass in order, through temporaries of the destination's size.
    const int n = shader->passCount();
    RenderTexture* held[2] = {nullptr, nullptr};
    RenderTexture* in = from->texture;
    for (int i = 0; i < n; ++i) {
      RenderTexture* out = to->texture;
      if (i + 1 < n) {
        RenderTexture*& t = held[i & 1];
        if (!t) t = &chain_.Take(destination.width, destination.height, 0);
        out = t;
      }
      Draw(chain_.ProgramFor(*shader, i), material, *in, out);
      in = out;
    }
    for (RenderTexture* t : held)
      if (t) chain_.Give(t);
  }

 private:
  struct Slot {
    RenderTexture* texture;  // null: the camera's final target
    bool temporary;
    bool released = false;
  };
  Slot* Find(FilterImage image) {
    if (image.id < 0 || image.id >= static_cast<int>(images_.size())) return nullptr;
    return &images_[static_cast<size_t>(image.id)];
  }
  // Into `to`, or the final target when it is null.
  void Draw(const ShaderProgram& p, const Material* m, RenderTexture& from, RenderTexture* to) {
    if (to) {
      to->BindTarget();
      glViewport(0, 0, to->width(), to->height());
    } else {
      bindFinal_();
      glViewport(x_, y_, w_, h_);
    }
    chain_.Pass(p, m, from.colorTexture(), from.width(), from.height(), time_);
  }

  FilterChain& chain_;
  const std::function<void()>& bindFinal_;
  int x_, y_, w_, h_;
  float time_;
  std::vector<Slot> images_;
};

FilterChain::FilterChain() : copy_(shaders::kFullscreenVertex, shaders::kCopyFragment, "copy") {
  // The full-screen triangle comes from gl_VertexID alone, but a core
  // context still wants a vertex array bound.
  glGenVertexArrays(1, &emptyVao_);
  const unsigned char nothing[4] = {128, 128, 255, 255};
  glGenTextures(1, &nothingDrawn_);
  glBindTexture(GL_TEXTURE_2D, nothingDrawn_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nothing);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

FilterChain::~FilterChain() {
  if (!GpuContext::current()) return;
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  glDeleteTextures(1, &nothingDrawn_);
  for (auto& [id, u] : textures_) glDeleteTextures(1, &u.name);
}

RenderTexture& FilterChain::Source(int w, int h) {
  if (!images_[0]) images_[0] = std::make_unique<RenderTexture>(w, h);
  images_[0]->Resize(w, h);
  return *images_[0];
}

RenderTexture& FilterChain::DepthNormals(int w, int h) {
  if (!depthNormals_) depthNormals_ = std::make_unique<RenderTexture>(w, h);
  depthNormals_->Resize(w, h);
  return *depthNormals_;
}

ShaderProgram& FilterChain::ProgramFor(const Shader& shader, int pass) {
  Programs& programs = programs_[shader.id()];
  programs.lastRun = run_;
  auto& passes = programs.passes;
  if (passes.empty()) passes.resize(static_cast<size_t>(shader.passCount()));
  auto& p = passes[static_cast<size_t>(pass)];
  if (!p) {
    const Shader::Pass& s = shader.pass(pass);
    p = std::make_unique<ShaderProgram>(shaders::kFullscreenVertex,
                                        std::string(shaders::kFilterPrologue) + s.source,
                                        "shader " + shader.name() + " pass " + s.label);
  }
  return *p;
}

unsigned FilterChain::TextureFor(const Texture& t) {
  Upload& u = textures_[t.id()];
  u.lastRun = run_;
  if (u.name) return u.name;
  glGenTextures(1, &u.name);
  glBindTexture(GL_TEXTURE_2D, u.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.rgba().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return u.name;
}

RenderTexture& FilterChain::Take(int w, int h, int depthBits) {
  bool depth = depthBits > 0;
  for (auto& t : pool_)
    if (!t.inUse && t.image->width() == w && t.image->height() == h && t.depth == depth) {
      t.inUse = true;
      t.lastRun = run_;
      return *t.image;
    }
  // A new size (a window being resized): free images of other sizes that
  // this run has not used will not be asked for again soon, so they go now
  // rather than piling up a pair a frame until they age out.
  std::erase_if(pool_, [&](const Temporary& t) {
    return !t.inUse && t.lastRun != run_ && (t.image->width() != w || t.image->height() != h);
  });
  pool_.push_back({std::make_unique<RenderTexture>(w, h, depth), true, run_, depth});
  return *pool_.back().image;
}

void FilterChain::Give(RenderTexture* image) {
  for (auto& t : pool_)
    if (t.image.get() == image) t.inUse = false;
}

void FilterChain::Pass(const ShaderProgram& p, const Material* m, unsigned sourceTexture, int sw,
                       int sh, float time) {
  p.Use();
  glActiveTexture(GL_TEXTURE0 + kDepthNormalsUnit);
  glBindTexture(GL_TEXTURE_2D, currentDepthNormals_ && currentDepthNormals_->colorTexture()
                                   ? currentDepthNormals_->colorTexture()
                                   : nothingDrawn_);
  glUniform1i(p.Uniform("uDepthNormals"), kDepthNormalsUnit);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  glUniform1i(p.Uniform("uSource"), 0);
  glUniform2f(p.Uniform("uTexel"), 1.0f / static_cast<float>(sw), 1.0f / static_cast<float>(sh));
  glUniform1f(p.Uniform("uTime"), time);
  if (m) {
    int unit = kFirstTextureUnit;
    for (const Material::Param& q : m->params()) {
      int at = p.Uniform(q.name.c_str());
      if (at < 0) continue;
      switch (q.kind) {
        case Material::Param::Kind::kFloat:
          glUniform1f(at, q.value.x);
          break;
        case Material::Param::Kind::kVector:
          glUniform4f(at, q.value.x, q.value.y, q.value.z, q.value.w);
          break;
        case Material::Param::Kind::kTexture:
          if (!q.texture) break;
          glActiveTexture(GL_TEXTURE0 + unit);
          glBindTexture(GL_TEXTURE_2D, TextureFor(*q.texture));
          glUniform1i(at, unit++);
          glActiveTexture(GL_TEXTURE0);
          break;
      }
    }
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void FilterChain::Copy(RenderTexture& source) {
  Pass(copy_, nullptr, source.colorTexture(), source.width(), source.height(), 0);
}

void FilterChain::Run(const std::vector<ScreenFilter*>& filters, RenderTexture& source,
                      const RenderTexture* depthNormals, const std::function<void()>& bindFinal,
                      int x, int y, int w, int h, float time) {
  ++run_;
  currentDepthNormals_ = depthNormals;
  RenderTexture* in = &source;
  for (size_t i = 0; i < filters.size(); ++i) {
    RenderTexture* out = nullptr;  // the final target
    if (i + 1 < filters.size()) {
      // Alternate between the two offscreen images.
      int next = in == images_[0].get() ? 1 : 0;
      if (!images_[next]) images_[next] = std::make_unique<RenderTexture>(w, h);
      images_[next]->Resize(w, h);
      out = images_[next].get();
    }
    {
      Context c(*this, bindFinal, x, y, w, h, time);
      FilterImage src = c.Add(in), dst = c.Add(out);
      filters[i]->OnRenderImage(c, src, dst);
    }
    if (out) in = out;
  }
  currentDepthNormals_ = nullptr;

  std::erase_if(pool_,
                [this](const Temporary& t) { return !t.inUse && run_ - t.lastRun > kKeepRuns; });
  // A scene loaded again brings its shaders anew: the old ones' programs go.
  std::erase_if(programs_, [this](const auto& p) { return run_ - p.second.lastRun > kKeepRuns; });
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (run_ - it->second.lastRun > kKeepRuns) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace nocta
