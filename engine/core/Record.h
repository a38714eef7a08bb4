#pragma once
// Plain records nested in components (a door's sounds, a paper's texts) read
// and written as JSON objects. A record declares its fields once:
//
//   struct DoorSounds {
//     bool enabled = true;
//     static void DescribeRecord(RecordBuilder<DoorSounds>& r) { r.field("enabled",
//     &DoorSounds::enabled); }
//   };
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

template <class R>
class RecordBuilder {
 public:
  struct Field {
    std::string name;
    std::function<void(R&, const Json&, Resolver&)> read;
    std::function<Json(const R&)> write;
  };
  template <class M>
  RecordBuilder& field(const char* name, M R::*member) {
    fields.push_back(
        {name, [member](R& r, const Json& j, Resolver& res) { Codec<M>::Read(r.*member, j, res); },
         [member](const R& r) { return Codec<M>::Write(r.*member); }});
    return *this;
  }
  std::vector<Field> fields;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
  R::DescribeRecord(b);
};

template <DescribedRecord R>
struct Codec<R> {
  static const RecordBuilder<R>& Fields() {
    static const RecordBuilder<R> b = [] {
      RecordBuilder<R> x;
      R::DescribeRecord(x);
      return x;
    }();
    return b;
  }
  static void Read(R& v, const Json& j, Resolver& r) {
    r.Expect(j.is_object(), "an object of named fields", j);
    for (auto& [key, value] : j.items()) {
      const typename RecordBuilder<R>::Field* f = nullptr;
      for (auto& x : Fields().fields)
        if (x.name == key) f = &x;
      if (!f) r.Fail("unknown record field " + Quoted(key));
      Resolver::Within within(r, "." + f->name);
      f->read(v, value, r);
    }
  }
  static Json Write(const R& v) {
    Json o = Json::object();
    for (auto& f : Fields().fields) o[f.name] = f.write(v);
    return o;
  }
};

}  // namespace nocta
