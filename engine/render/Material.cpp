#include "engine/render/Material.h"

namespace nocta {

Material::Param& Material::Slot(std::string_view name, Param::Kind kind) {
  for (auto& p : params_)
    if (p.name == name) {
      p.kind = kind;
      return p;
    }
  params_.push_back({kind, std::string(name), {}, nullptr});
  return params_.back();
}

void Material::SetFloat(std::string_view name, float v) {
  Param& p = Slot(name, Param::Kind::kFloat);
  p.value = {v, 0, 0, 0};
  p.texture = nullptr;
}

void Material::SetVector(std::string_view name, Vec4 v) {
  Param& p = Slot(name, Param::Kind::kVector);
  p.value = v;
  p.texture = nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> t) {
  Slot(name, Param::Kind::kTexture).texture = std::move(t);
}

const Material::Param* Material::Find(std::string_view name) const {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace nocta
