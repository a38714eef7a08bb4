#pragma once
// A screen shader as content: a file of assets/shaders/ (NAME.glsl) holding
// one or more fragment passes in the common subset of GLSL 3.30 and GLSL ES
// 3.00. A line "#pass LABEL" starts a pass; what comes before the first one
// is shared by every pass (declarations, helpers). A file without such a
// line is one pass. Passes are picked by number, in file order; the label
// only names the pass in messages.
//
// Each pass is a fragment shader body with no #version line. It receives
//   in vec2 vUv;                 // 0 ... 1 across the image
//   uniform sampler2D uSource;   // the image the pass reads
//   uniform vec2 uTexel;         // 1 / its size in pixels
//   uniform float uTime;         // engine time, seconds
//   uniform sampler2D uDepthNormals;  // the camera's depth and normals,
//       when it asks for them (Camera::depthTextureMode): rgb the view-space
//       normal (x right, y up, z towards the viewer) as n * 0.5 + 0.5, a the
//       distance as a fraction of the far plane, 1 where nothing was drawn
// and writes `out vec4 fragColor;` (declared by the renderer). Everything
// else it uses it declares itself and gets from its material by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

class Shader {
 public:
  struct Pass {
    std::string label;
    std::string source;  // the shared part, then the pass's own
  };
  // Splits `text`; throws ContentError (naming `name`) when a pass is empty
  // or a label is missing.
  Shader(std::string name, const std::string& text);

  // assets/shaders/NAME.glsl under `assetsDir`. The name is a plain file
  // name: no folders, so scene data cannot reach outside the folder.
  static std::shared_ptr<const Shader> Load(const std::string& assetsDir, const std::string& name);

  const std::string& name() const { return name_; }
  int passCount() const { return static_cast<int>(passes_.size()); }
  const Pass& pass(int i) const { return passes_.at(static_cast<size_t>(i)); }
  // Unique over the run: the renderer keys its compiled programs by it.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<Pass> passes_;
  uint64_t id_;
};

// In a scene a shader field names the file: "WaterColorFilter".
template <>
struct Codec<std::shared_ptr<const Shader>> {
  static void Read(std::shared_ptr<const Shader>& v, const Json& j, Resolver& r);
  static Json Write(const std::shared_ptr<const Shader>& v);
};

}  // namespace nocta
