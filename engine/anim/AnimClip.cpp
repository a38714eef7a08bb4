#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <sstream>

#include "engine/core/Content.h"

namespace nocta {

namespace {

// Names the file and the field being read in every message.
class ClipResolver : public Resolver {
 public:
  explicit ClipResolver(const std::string& file) : file_(file) {}
  Object* FindObject(std::string_view) override { return nullptr; }
  std::string Where() const override { return field_.empty() ? file_ : file_ + ": " + field_; }
  void At(std::string field) { field_ = std::move(field); }
  const std::string& field() const { return field_; }

 private:
  const std::string& file_;
  std::string field_;
};

void OnlyKeys(const Json& j, std::initializer_list<const char*> keys, ClipResolver& r) {
  std::string at = r.field();
  for (auto& [key, value] : j.items()) {
    // A named copy of the reference: not every compiler we build with lets a
    // lambda capture a structured binding.
    const std::string& name = key;
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return name == k; })) {
      r.At(at.empty() ? key : at + "." + key);
      r.Fail("unknown key");
    }
  }
}

// A time in 0 ... length, read at `at`.
float ReadTime(const Json& j, float length, const std::string& at, ClipResolver& r) {
  r.At(at);
  float t = 0;
  Codec<float>::Read(t, j, r);
  if (!(t >= 0 && t <= length)) {
    std::ostringstream m;
    m << "expected a time in 0 ... " << length << ", got " << j.dump();
    r.Fail(m.str());
  }
  return t;
}

AnimClip::Track ReadTrack(const Json& j, float length, const std::string& at, ClipResolver& r) {
  r.At(at);
  r.Expect(j.is_object(), "a track {\"path\": ..., \"keys\": [...]}", j);
  OnlyKeys(j, {"path", "keys"}, r);
  AnimClip::Track t;
  if (j.contains("path")) {
    r.At(at + ".path");
    Codec<std::string>::Read(t.path, j["path"], r);
  }
  r.At(at + ".keys");
  if (!j.contains("keys")) r.Fail("a track needs keys");
  const Json& keys = j["keys"];
  r.Expect(keys.is_array() && !keys.empty(), "a non-empty array of keys", keys);
  float previous = -1;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string kat = at + ".keys[" + std::to_string(i) + "]";
    const Json& k = keys[i];
    r.At(kat);
    r.Expect(k.is_object(), "a key {\"time\": ..., \"position\" or \"rotation\": [x, y, z]}", k);
    OnlyKeys(k, {"time", "position", "rotation"}, r);
    if (!k.contains("time")) r.Fail("a key needs a time");
    float time = ReadTime(k["time"], length, kat + ".time", r);
    if (time <= previous) r.Fail("key times must increase, got " + k["time"].dump());
    previous = time;
    r.At(kat);
    if (!k.contains("position") && !k.contains("rotation"))
      r.Fail("a key needs a position or a rotation");
    Vec3 v;
    if (k.contains("position")) {
      r.At(kat + ".position");
      Codec<Vec3>::Read(v, k["position"], r);
      t.position.push_back({time, v});
    }
    if (k.contains("rotation")) {
      r.At(kat + ".rotation");
      Codec<Vec3>::Read(v, k["rotation"], r);
      t.rotation.push_back({time, Quat::Euler(v)});
    }
  }
  return t;
}

template <class Key>
size_t SegmentAfter(const std::vector<Key>& keys, float time) {
  // First key later than `time`; keys are few, but doors sample every frame.
  return std::upper_bound(keys.begin(), keys.end(), time,
                          [](float t, const Key& k) { return t < k.time; }) -
         keys.begin();
}

}  // namespace

std::unique_ptr<AnimClip> AnimClip::Parse(const Json& j, std::string name,
                                          const std::string& file) {
  ClipResolver r(file);
  auto clip = std::make_unique<AnimClip>();
  clip->name_ = std::move(name);
  r.Expect(j.is_object(), "a clip {\"length\": ..., \"tracks\": [...]}", j);
  OnlyKeys(j, {"length", "loop", "tracks", "events"}, r);
  r.At("length");
  if (!j.contains("length")) r.Fail("a clip needs a length");
  Codec<float>::Read(clip->length_, j["length"], r);
  if (!(clip->length_ > 0)) r.Fail("expected a length above 0, got " + j["length"].dump());

  if (j.contains("loop")) {
    r.At("loop");
    Codec<bool>::Read(clip->loop_, j["loop"], r);
  }
  if (j.contains("tracks")) {
    r.At("tracks");
    r.Expect(j["tracks"].is_array(), "an array of tracks", j["tracks"]);
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      std::string at = "tracks[" + std::to_string(i) + "]";
      Track t = ReadTrack(j["tracks"][i], clip->length_, at, r);
      for (auto& other : clip->tracks_)
        if (other.path == t.path) {
          r.At(at + ".path");
          r.Fail("a second track for \"" + t.path + "\"");
        }
      clip->tracks_.push_back(std::move(t));
    }
  }
  if (j.contains("events")) {
    r.At("events");
    r.Expect(j["events"].is_array(), "an array of events", j["events"]);
    for (size_t i = 0; i < j["events"].size(); ++i) {
      std::string at = "events[" + std::to_string(i) + "]";
      const Json& e = j["events"][i];
      r.At(at);
      r.Expect(e.is_object() && e.contains("time") && e.contains("function"),
               "an event {\"time\": ..., \"function\": \"Operation\"}", e);
      OnlyKeys(e, {"time", "function"}, r);
      Event ev;
      ev.time = ReadTime(e["time"], clip->length_, at + ".time", r);
      r.At(at + ".function");
      Codec<std::string>::Read(ev.function, e["function"], r);
      if (ev.function.empty()) r.Fail("an event needs an operation name");
      clip->events_.push_back(std::move(ev));
    }
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  return clip;
}

Vec3 AnimClip::Sample(const std::vector<PositionKey>& keys, float time) {
  size_t i = SegmentAfter(keys, time);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const PositionKey &a = keys[i - 1], &b = keys[i];
  return Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

Quat AnimClip::Sample(const std::vector<RotationKey>& keys, float time) {
  size_t i = SegmentAfter(keys, time);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const RotationKey &a = keys[i - 1], &b = keys[i];
  return Slerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

const AnimClip& AnimClips::Load(const std::string& assetsDir, std::string_view name) {
  // Keyed by file, so engines with other asset folders (tests) never mix.
  static std::map<std::string, std::unique_ptr<AnimClip>, std::less<>> cache;
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find("..") != std::string_view::npos)
    throw ContentError("bad clip name \"" + std::string(name) + "\"");
  std::string file = assetsDir + "/clips/" + std::string(name) + ".json";
  if (auto it = cache.find(file); it != cache.end()) return *it->second;
  auto clip = AnimClip::Parse(ParseJson(ReadFileText(file), file), std::string(name), file);
  return *cache.emplace(file, std::move(clip)).first->second;
}

void Codec<ClipRef>::Read(ClipRef& v, const Json& j, Resolver& r) {
  r.Expect(j.is_string(), "a clip name", j);
  Content* c = r.content();
  if (!c) r.Fail("no content to find clips in");
  try {
    v.clip = &AnimClips::Load(c->assetsDir(), j.get<std::string>());
  } catch (const ContentError& e) {
    r.Fail("clip \"" + j.get<std::string>() + "\": " + e.what());
  }
}

}  // namespace nocta
