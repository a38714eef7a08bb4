#include "game/flow/Captions.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace nocta {

void Captions::Describe(TypeBuilder<Captions>&) {}

namespace {
constexpr float kLineHeight = 44, kLineWidth = 460, kBottom = 36;
constexpr Color kTextColor{1, 1, 1, 1}, kBackColor{0.05f, 0.05f, 0.08f, 0.7f};

// The way a sound came, as the player would say it; nothing for one at
// the player's own place.
std::string Way(const Playback& p) {
  if (!p.positional || p.heard.distance < 1.5f) return "";
  float a = p.heard.azimuth;
  if (std::abs(a) > 135) return "（後ろ）";
  if (a > 45) return "（右）";
  if (a < -45) return "（左）";
  return "（前）";
}
}  // namespace

Captions::Said Captions::Say(const Playback& p) {
  // Out of hearing: nothing to caption.
  if (p.positional && !(p.heard.gain > 0)) return {};
  const float d = p.positional ? p.heard.distance : 0;
  if (p.clip == "hunterStep") {
    if (d > kStepsNear) return {};
    return {"steps", "足音" + Way(p)};
  }
  if (p.clip == "doorOpen" || p.clip == "doorClose") {
    if (d > kDoorsNear) return {};
    return {"door", (p.clip == "doorOpen" ? "ドアが開く音" : "ドアが閉まる音") + Way(p)};
  }
  if (p.clip == "buzzer") return {"buzzer", "ブザーが鳴っている" + Way(p)};
  if (p.clip == "chaseDrone") return {"chase", "追ってくる気配" + Way(p)};
  return {};
}

bool Captions::showing() const {
  return service<Settings>().captions || service<RunState>().captions;
}

std::vector<std::string> Captions::shown() const {
  std::vector<std::string> out;
  for (const Line& l : lines_)
    if (Text* t = l.text.get(); t && !l.kind.empty() && t->object().activeSelf())
      out.push_back(t->text());
  return out;
}

void Captions::Created() {
  World& world = object().world();
  for (int i = 0; i < kLines; ++i) {
    Object* row = world.CreateObject("Line" + std::to_string(i), &object());
    auto& rt = row->AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0};
    rt.pivot = {0.5f, 0};
    rt.size = {kLineWidth, kLineHeight - 6};
    // The newest line at the bottom.
    rt.SetAnchoredPosition({0, kBottom + (kLines - 1 - i) * kLineHeight});
    auto& back = row->AddComponent<Image>();
    back.color = kBackColor;
    back.cornerRadius = 10;
    back.catchesTouches = false;
    Object* label = world.CreateObject("Text", row);
    auto& lrt = label->AddComponent<RectTransform>();
    lrt.anchorMin = {0, 0};
    lrt.anchorMax = {1, 1};
    lrt.size = {0, 0};
    auto& text = label->AddComponent<Text>();
    text.fontSize = 24;
    text.alignment = 4;
    text.wrap = false;
    text.richText = false;
    Line line;
    line.text = &text;
    line.back = &back;
    lines_.push_back(line);
    row->SetActive(false);
  }
}

void Captions::Enabled() {
  Handle<Captions> self = this;
  service<Audio>().onPlayed = [self](const AudioSource&, const Playback& p) {
    if (Captions* c = self.get()) c->Heard(p);
  };
}

void Captions::Disabled() { service<Audio>().onPlayed = nullptr; }

void Captions::Heard(const Playback& p) {
  if (!showing()) return;
  Said said = Say(p);
  if (said.kind.empty()) return;
  // The same kind renews its line (a walk of steps is one caption); a new
  // kind pushes the oldest out.
  auto same = std::find_if(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.kind == said.kind; });
  if (same == lines_.end())
    same = std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.kind.empty(); });
  if (same == lines_.end()) same = lines_.begin();
  std::rotate(same, same + 1, lines_.end());
  Line& l = lines_.back();
  l.kind = said.kind;
  l.age = 0;
  if (Text* t = l.text.get()) t->SetText(said.text);
  Draw();
}

void Captions::Update() {
  const float dt = service<Time>().deltaTime;
  for (Line& l : lines_) {
    if (l.kind.empty()) continue;
    l.age += dt;
    if (l.age >= kShowSeconds || !showing()) l.kind.clear();
  }
  Draw();
}

void Captions::Draw() {
  for (int i = 0; i < kLines; ++i) {
    // Line i of the list sits in row i, the newest at the bottom.
    Line& l = lines_[i];
    Text* t = l.text.get();
    Image* b = l.back.get();
    if (!t || !b) continue;
    Object& row = b->object();
    // Rows are fixed; the list's order says which text goes in which.
    const float at = kBottom + (kLines - 1 - i) * kLineHeight;
    row.GetComponent<RectTransform>()->SetAnchoredPosition({0, at});
    row.SetActive(!l.kind.empty());
    const float fade = std::clamp((kShowSeconds - l.age) / kFadeSeconds, 0.0f, 1.0f);
    t->color = {kTextColor.r, kTextColor.g, kTextColor.b, fade};
    b->color = {kBackColor.r, kBackColor.g, kBackColor.b, kBackColor.a * fade};
  }
}

}  // namespace nocta
