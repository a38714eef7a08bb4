#include "engine/core/Input.h"

#include <algorithm>

namespace nocta {

bool Axes::Register(std::string_view name) {
  auto it = registered_.find(name);
  if (it != registered_.end() && it->second) return false;
  registered_[std::string(name)] = true;
  return true;
}

void Axes::Unregister(std::string_view name) {
  auto it = registered_.find(name);
  if (it != registered_.end()) registered_.erase(it);
  auto v = values_.find(name);
  if (v != values_.end()) values_.erase(v);
}

bool Axes::IsRegistered(std::string_view name) const {
  auto it = registered_.find(name);
  return it != registered_.end() && it->second;
}

void Axes::Set(std::string_view name, float value) {
  auto it = values_.find(name);
  if (it == values_.end()) {
    values_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

float Axes::Get(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

bool Input::KeyDown(std::string_view key) const {
  auto it = downThisFrame_.find(key);
  return it != downThisFrame_.end() && it->second;
}

bool Input::KeyHeld(std::string_view key) const {
  auto it = held_.find(key);
  return it != held_.end() && it->second;
}

void Input::PressKey(std::string_view key) {
  if (!KeyHeld(key)) downThisFrame_[std::string(key)] = true;
  held_[std::string(key)] = true;
}

void Input::ReleaseKey(std::string_view key) { held_[std::string(key)] = false; }

int Input::touchCount() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) {
    return p.id != 0 && (p.held || p.down);
  }));
}

void Input::BeginFrame() {
  downThisFrame_.clear();
  typed_.clear();
  std::erase_if(pointers_, [](const Pointer& p) { return p.up || (!p.held && !p.down); });
  for (auto& p : pointers_) {
    p.down = false;
    p.delta = {};
  }
}

}  // namespace nocta
