#include "engine/core/Codec.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace nocta {

namespace {
std::string Cut(std::string_view s, size_t max) {
  if (s.size() <= max) return std::string(s);
  // Do not split a UTF-8 sequence.
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return std::string(s.substr(0, n)) + "...";
}

void Abridge(const Json& j, int depth, std::string& out) {
  if (out.size() > 2 * kShownInput) {
    out += "...";
    return;
  }
  if (j.is_string()) {
    out += Json(Cut(j.get_ref<const std::string&>(), kShownInput)).dump();
  } else if (j.is_array() || j.is_object()) {
    const bool array = j.is_array();
    out += array ? '[' : '{';
    if (depth >= 2 && !j.empty()) {
      out += "...";
    } else {
      size_t shown = 0;
      for (auto it = j.begin(); it != j.end(); ++it, ++shown) {
        if (shown) out += ", ";
        if (shown == 4) {
          out += "...";
          break;
        }
        if (!array) out += Json(Cut(it.key(), kShownInput)).dump() + ": ";
        Abridge(*it, depth + 1, out);
      }
    }
    out += array ? ']' : '}';
  } else {
    out += j.dump();
  }
}
}  // namespace

// Escaped as JSON writes a text, so a line break or a control character in
// the input cannot break the message's one line; bytes that are not UTF-8
// are shown as the replacement character.
std::string Quoted(std::string_view s) {
  return Json(Cut(s, kShownInput)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Shown(const Json& j) {
  std::string out;
  Abridge(j, 0, out);
  return out;
}

std::string ShownNumber(double d) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", d);
  return text;
}

std::string ShownPath(std::string_view path) {
  constexpr size_t kKeep = 80;
  if (path.size() <= 2 * kKeep) return std::string(path);
  size_t tail = path.size() - kKeep;
  while (tail < path.size() && (static_cast<unsigned char>(path[tail]) & 0xC0) == 0x80) ++tail;
  return Cut(path, kKeep) + std::string(path.substr(tail));
}

Object* ReadObjectPath(const Json& j, Resolver& r) {
  if (j.is_null()) return nullptr;
  r.Expect(j.is_string() && !j.get<std::string>().empty() && j.get<std::string>()[0] == '/',
           "an object path such as \"/Root/Child\", or null", j);
  Object* o = r.FindObject(j.get<std::string>());
  if (!o) r.Fail("no object at " + ShownPath(j.get_ref<const std::string&>()));
  return o;
}

Json WriteObjectPath(const Object* o) {
  if (!o || o->isDestroyed()) return nullptr;
  return o->Path();
}

void Codec<Handle<Object>>::Read(Handle<Object>& v, const Json& j, Resolver& r) {
  v = ReadObjectPath(j, r);
}

Json Codec<Handle<Object>>::Write(const Handle<Object>& v) { return WriteObjectPath(v.get()); }

Component* FindComponentOn(Object* o, bool (*matches)(Component*)) {
  for (auto& c : o->components())
    if (matches(c.get())) return c.get();
  return nullptr;
}

static int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void Codec<Color>::Read(Color& v, const Json& j, Resolver& r) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    bool ok = s.size() == 7 || s.size() == 9;
    ok = ok && s[0] == '#';
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; ok && i + 1 < s.size(); i += 2) {
      int hi = Hex(s[i + 1]), lo = i + 2 < s.size() ? Hex(s[i + 2]) : -1;
      ok = hi >= 0 && lo >= 0;
      if (ok) c[i / 2] = (hi * 16 + lo) / 255.0f;
    }
    r.Expect(ok, "a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    v = {c[0], c[1], c[2], c[3]};
    return;
  }
  bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
  for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
  r.Expect(ok, "a colour [r, g, b] or [r, g, b, a]", j);
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) Codec<float>::Read(c[i], j[i], r);
  v = {c[0], c[1], c[2], c[3]};
}

}  // namespace nocta
