#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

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

namespace {
// The sticks and triggers read from -1 to 1 however they are written (a
// script, a driver, a binding): beyond that the player would outrun the
// physics' contacts and walk through walls. Pointer movement has no range.
bool IsStick(std::string_view name) {
  return name == "Horizontal" || name == "Vertical" || name.substr(0, 4) == "pad ";
}
}  // namespace

void Axes::Set(std::string_view name, float value) {
  if (!std::isfinite(value)) return;  // never stored: it would spread to every position
  if (IsStick(name)) value = std::clamp(value, -1.0f, 1.0f);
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

namespace {
bool IsSet(const std::map<std::string, bool, std::less<>>& m, std::string_view key) {
  auto it = m.find(key);
  return it != m.end() && it->second;
}
}  // namespace

bool Input::KeyDown(std::string_view key) const {
  return IsSet(downThisFrame_, key) && !IsSet(taken_, key);
}

bool Input::KeyHeld(std::string_view key) const { return IsSet(held_, key) && !IsSet(taken_, key); }

void Input::TakeKey(std::string_view key) {
  if (IsSet(downThisFrame_, key) || IsSet(held_, key)) taken_[std::string(key)] = true;
}

std::vector<std::string> Input::keysDown() const {
  std::vector<std::string> keys;
  for (const auto& [key, down] : downThisFrame_)
    if (down && !IsSet(taken_, key)) keys.push_back(key);
  return keys;
}

void Input::PressKey(std::string_view key) {
  if (!KeyHeld(key)) downThisFrame_[std::string(key)] = true;
  held_[std::string(key)] = true;
}

void Input::SetKeyMarks(std::string_view key, bool held, bool down) {
  held_[std::string(key)] = held;
  downThisFrame_[std::string(key)] = down;
}

void Input::ReleaseKey(std::string_view key) { held_[std::string(key)] = false; }

int Input::touchCount() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) {
    return p.id != 0 && (p.held || p.down);
  }));
}

void Input::BeginFrame() {
  downThisFrame_.clear();
  // A taken key is given back once it has been let go.
  std::erase_if(taken_, [this](const auto& k) { return !IsSet(held_, k.first); });
  typed_.clear();
  std::erase_if(pointers_, [](const Pointer& p) { return p.up || (!p.held && !p.down); });
  for (auto& p : pointers_) {
    p.down = false;
    p.delta = {};
  }
}

}  // namespace nocta
