/*
 * Turns the engine's state into JSON and adds it to a file that stays complete between calls. Take
 * builds one snapshot, using DescribeObject for each object, and Snapshot hands its text to
 * Append. Append relies on end_, the offset where the closing brackets start, to write over them
 * and put them back.
 */
#include "app/Dump.h"

#include "engine/Engine.h"

namespace nocta {

Json DescribeObject(const Object& o) {
  const Transform& t = o.transform();
  Json comps = Json::array();
  // An array keeps two components of the same type apart and in the object's order.
  for (auto& c : o.components()) {
    Json fields = Json::object();
    for (auto& f : c->type().fields) fields[f.name] = f.write(*c);
    comps.push_back({{"type", c->type().name}, {"enabled", c->isEnabled()}, {"fields", fields}});
  }
  return {{"path", o.Path()},
          {"active", o.activeSelf()},
          {"activeInHierarchy", o.activeInHierarchy()},
          {"tag", o.tag()},
          {"layer", o.layer()},
          {"position", Codec<Vec3>::Write(t.position())},
          {"rotation", Codec<Vec3>::Write(t.eulerAngles())},
          {"scale", Codec<Vec3>::Write(t.localScale())},
          {"components", comps}};
}

Json Dump::Take(Engine& engine) {
  Json statics = Json::object();
  // The type name is part of the key, so equal field names in two classes do not collide.
  for (const TypeInfo* type : TypeRegistry::All())
    for (auto& s : type->statics) statics[type->name + "." + s.name] = s.write();
  Json objects = Json::array();
  engine.world().ForEachObject([&](Object& o) { objects.push_back(DescribeObject(o)); });
  Json sounds = Json::array();
  for (auto& e : engine.audio().TakePlaybacks()) {
    Json sound{{"time", e.time},   {"source", e.source}, {"clip", e.clip},
               {"pitch", e.pitch}, {"volume", e.volume}, {"loop", e.loop}};
    // As the listener heard it start: only positional sounds have a place.
    if (e.positional) {
      sound["distance"] = e.heard.distance;
      sound["azimuth"] = e.heard.azimuth;
      sound["gain"] = e.heard.gain;
    }
    sounds.push_back(sound);
  }
  return {{"time", engine.time().time},
          {"frame", engine.time().frame},
          {"scene", engine.scenes().activeSceneName()},
          {"statics", statics},
          {"objects", objects},
          {"sounds", sounds}};
}

Dump::Dump(const std::string& file, const std::string& scene, uint64_t seed) : file_(file) {
  out_ = std::fopen(file.c_str(), "wb");
  if (!out_) throw ContentError(file + ": cannot be written");
  std::string head = Json{{"scene", scene}, {"seed", seed}}.dump();
  head.pop_back();  // the closing brace: the snapshots follow
  end_ = 0;
  Append(head + ",\n\"snapshots\": [");
}

Dump::~Dump() {
  if (out_) std::fclose(out_);
}

void Dump::Snapshot(Engine& engine) {
  // The comma goes before each snapshot but the first, so the list never ends in one.
  Append((count_ ? ",\n" : "\n") + Take(engine).dump(1));
  ++count_;
}

void Dump::Append(const std::string& text) {
  static constexpr char kClose[] = "\n]}\n";
  bool ok = std::fseek(out_, end_, SEEK_SET) == 0 &&
            std::fwrite(text.data(), 1, text.size(), out_) == text.size();
  // The offset is taken before the closing text goes out. If the new text ends at byte 100, the
  // file is 104 bytes long and the next Append starts at 100 again.
  long end = ok ? std::ftell(out_) : -1;
  ok = ok && end >= 0 && std::fputs(kClose, out_) >= 0 && std::fflush(out_) == 0;
  if (!ok) throw ContentError(file_ + ": cannot be written");
  // Moved only after everything succeeded, so after a failure end_ still marks the last good end.
  end_ = end;
}

}  // namespace nocta
