#pragma once
// A shader with named parameters, as a screen filter sets them: floats,
// colours and vectors (vec4 in the shader) and textures. Setting a name again
// replaces its value; a name the shader does not declare is kept and
// ignored by the draw. GL-free: the renderer reads the values when it
// draws a pass of the shader.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace nocta {

class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

  const std::shared_ptr<const Shader>& shader() const { return shader_; }

  void SetFloat(std::string_view name, float v);
  void SetColor(std::string_view name, Color c) { SetVector(name, {c.r, c.g, c.b, c.a}); }
  void SetVector(std::string_view name, Vec4 v);
  void SetTexture(std::string_view name, std::shared_ptr<const Texture> t);

  struct Param {
    enum class Kind { kFloat, kVector, kTexture } kind;
    std::string name;
    Vec4 value;  // a float in x
    std::shared_ptr<const Texture> texture;
  };
  const std::vector<Param>& params() const { return params_; }
  const Param* Find(std::string_view name) const;

 private:
  Param& Slot(std::string_view name, Param::Kind kind);

  std::shared_ptr<const Shader> shader_;
  std::vector<Param> params_;  // in the order first set; a handful per filter
};

}  // namespace nocta
