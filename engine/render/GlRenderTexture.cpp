#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <string>

#include <algorithm>

#include "engine/render/GpuContext.h"

namespace nocta {

// The GPU half of the render texture; the rest lives in the engine, so a
// headless game can make and resize one.

void RenderTexture::Release() {
  // Storage of a context that has gone went with it.
  if (framebuffer_ && context_ == GpuContext::current()) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  framebuffer_ = color_ = depth_ = 0;
  madeWidth_ = madeHeight_ = 0;
}

bool RenderTexture::BindTarget() {
  if (!GpuContext::current()) return false;
  int w = std::max(1, width_), h = std::max(1, height_);
  if (context_ != GpuContext::current() || w != madeWidth_ || h != madeHeight_) {
    gpuRelease_ = [](RenderTexture& t) { t.Release(); };
    if (context_ != GpuContext::current()) framebuffer_ = color_ = depth_ = 0;
    Release();
    context_ = GpuContext::current();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (hasDepth_) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    }
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (hasDepth_)
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      throw RenderError("render texture " + std::to_string(w) + "x" + std::to_string(h) +
                        " is not complete");
    }
    madeWidth_ = w;
    madeHeight_ = h;
    return true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

}  // namespace nocta
