#include "app/Dump.h"

#include <fstream>

#include "engine/Engine.h"

namespace nocta {

Json DescribeObject(const Object& o) {
  const Transform& t = o.transform();
  Json comps = Json::array();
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

void Dump::Snapshot(Engine& engine) {
  Json statics = Json::object();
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
  snapshots_.push_back({{"time", engine.time().time},
                        {"frame", engine.time().frame},
                        {"scene", engine.scenes().activeSceneName()},
                        {"statics", statics},
                        {"objects", objects},
                        {"sounds", sounds}});
}

void Dump::Write(const std::string& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw ContentError(file + ": cannot be written");
  out << Json{{"scene", scene_}, {"seed", seed_}, {"snapshots", snapshots_}}.dump(1) << "\n";
  if (!out) throw ContentError(file + ": cannot be written");
}

}  // namespace nocta
