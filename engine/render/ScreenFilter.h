#pragma once
// Base of the components that post-process a camera's image. Put one on
// the camera's object: the camera then draws into an offscreen image, and
// each enabled filter, in the order the object carries them, turns it into
// the next one; the last writes where the camera would have drawn.
//
// FragmentShader() returns the body of a fragment shader written in the
// common subset of GLSL 3.30 and GLSL ES 3.00 (no #version line: the
// renderer adds it and the precision lines). It receives
//   in vec2 vUv;                 // 0 ... 1 across the image
//   uniform sampler2D uSource;   // the image so far
//   uniform vec2 uTexel;         // 1 / its size in pixels
//   uniform float uTime;         // engine time, seconds
// plus any uniforms it declares and sets in SetParams(), and writes
//   out vec4 fragColor;          // declared by the renderer
// The source must not change over the filter's life: it is compiled once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nocta {

// Uniform values for one filter pass.
class FilterParams {
 public:
  virtual ~FilterParams() = default;
  virtual void SetFloat(const char* name, float v) = 0;
  virtual void SetVec2(const char* name, Vec2 v) = 0;
  virtual void SetColor(const char* name, Color c) = 0;
};

class ScreenFilter : public Component {
 public:
  virtual std::string FragmentShader() const = 0;
  virtual void SetParams(FilterParams&) const {}
};

}  // namespace nocta
