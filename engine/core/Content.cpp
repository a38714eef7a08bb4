#include "engine/core/Content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Object.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace nocta {

namespace {

std::map<int, std::string>& LayerNames() {
  static std::map<int, std::string> names{{0, "Default"}};
  return names;
}

}  // namespace

std::string ShownBytes(size_t n) {
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n >= 1024 && n % 1024 == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + " bytes";
}

std::string ReadFileText(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) throw ContentError(path + ": cannot be read");
  if (!std::filesystem::is_regular_file(status)) throw ContentError(path + ": not a regular file");
  auto size = std::filesystem::file_size(path, ec);
  if (ec) throw ContentError(path + ": cannot be read");
  if (size > maxBytes) throw ContentError(path + ": larger than " + ShownBytes(maxBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be read");
  // Read no more than the limit, even if the file grew since.
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) throw ContentError(path + ": cannot be read");
  return text;
}

namespace {
// The parser's own message, with the input it quotes cut short.
std::string ParserMessage(const Json::exception& e) {
  std::string m = e.what();
  if (auto close = m.find("] "); m.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
    m.erase(0, close + 2);
  std::string out;
  for (size_t i = 0; i < m.size();) {
    size_t open = m.find('\'', i);
    if (open == std::string::npos) {
      out += m.substr(i);
      break;
    }
    size_t close = m.find('\'', open + 1);
    if (close == std::string::npos) close = m.size();
    out += m.substr(i, open - i);
    out += "'" + Quoted(std::string_view(m).substr(open + 1, close - open - 1)).substr(1);
    out.back() = '\'';
    i = close + 1;
  }
  return out;
}
}  // namespace

namespace {
// The library's DOM builder with a depth limit: a value nested a million
// levels deep would overflow the stack of anything that walks it later.
// (Its callback parser could refuse it too, but it rescans a container's
// items as each item ends, which makes a large scene load in quadratic
// time.)
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  DepthLimitedBuilder(Json& result, const std::string& file) : Base(result, true), file_(file) {}
  bool start_object(size_t n) { return Enter() && Base::start_object(n); }
  bool start_array(size_t n) { return Enter() && Base::start_array(n); }
  bool end_object() { return --open_, Base::end_object(); }
  bool end_array() { return --open_, Base::end_array(); }
  bool key(std::string& k) { return Check() && Base::key(k); }
  bool null() { return Check() && Base::null(); }
  bool boolean(bool v) { return Check() && Base::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Check() && Base::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Check() && Base::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) {
    return Check() && Base::number_float(v, s);
  }
  bool string(std::string& v) { return Check() && Base::string(v); }

 private:
  bool Check() const {
    if (open_ > kMaxNesting)
      throw ContentError(file_ + ": JSON nested more than " + std::to_string(kMaxNesting) +
                         " levels deep");
    return true;
  }
  bool Enter() { return Check() && ++open_; }
  const std::string& file_;
  int open_ = 0;
};
}  // namespace

Json ParseJson(const std::string& text, const std::string& file) {
  Json result;
  DepthLimitedBuilder builder(result, file);
  try {
    Json::sax_parse(text, &builder);
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers beyond the range of a double ("1e400").
    throw ContentError(file + ": malformed JSON: " + ParserMessage(e));
  }
  return result;
}

Content::Content(World& world, std::string assetsDir)
    : world_(world), assetsDir_(std::move(assetsDir)) {}

std::string Content::ScenePath(std::string_view name) const {
  return assetsDir_ + "/scenes/" + std::string(name) + ".json";
}

bool Content::SceneExists(std::string_view name) const {
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos)
    return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(ScenePath(name), ec);
}

std::vector<std::string> Content::SceneNames(const std::string& assetsDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(assetsDir + "/scenes", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec))
      names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

Json Content::ReadScene(std::string_view name) const {
  std::string file = ScenePath(name);
  Json j = ParseJson(ReadFileText(file), file);
  if (!j.is_object() || !j.contains("objects"))
    throw ContentError(file + ": expected { \"objects\": [...] }");
  for (auto& [key, value] : j.items())
    if (key != "objects") throw ContentError(file + ": " + Quoted(key) + ": unknown scene key");
  return std::move(j["objects"]);
}

std::vector<std::unique_ptr<Object>> Content::BuildScene(std::string_view name) {
  return ObjectBuilder(*this, ReadScene(name), ScenePath(name)).BuildAll();
}

bool Content::IsPrefabName(std::string_view name) {
  if (name.empty() || name.size() > 256 || name.front() == '/') return false;
  for (char c : name)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

const Prefab& Content::GetPrefab(std::string_view name) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return *it->second;
  if (auto it = failed_.find(name); it != failed_.end()) throw ContentError(it->second);
  if (!IsPrefabName(name)) throw ContentError("bad prefab name " + Quoted(name));
  std::string n(name);
  if (std::find(reading_.begin(), reading_.end(), n) != reading_.end() ||
      static_cast<int>(reading_.size()) >= kMaxPrefabNesting) {
    std::string chain;
    for (auto& r : reading_) chain += r + " -> ";
    chain += n;
    if (static_cast<int>(reading_.size()) >= kMaxPrefabNesting)
      throw ContentError("prefabs nested more than " + std::to_string(kMaxPrefabNesting) +
                         " deep: " + chain);
    throw ContentError("prefab " + Quoted(n) + " includes itself: " + chain);
  }
  reading_.push_back(n);
  struct Done {
    std::vector<std::string>& r;
    ~Done() { r.pop_back(); }
  } done{reading_};
  try {
    return ReadPrefab(n);
  } catch (const ContentError& e) {
    failed_.emplace(n, e.what());
    throw;
  }
}

const Prefab& Content::ReadPrefab(const std::string& n) {
  auto p = std::make_unique<Prefab>();
  p->name = n;
  p->file = assetsDir_ + "/prefabs/" + n + ".json";
  Json j = ParseJson(ReadFileText(p->file), p->file);
  if (!j.is_object() || !j.contains("object") || j.size() != 1)
    throw ContentError(p->file + ": expected { \"object\": {...} }");
  p->root = std::move(j["object"]);
  // Check it now by building a throw-away copy, so a broken template stops
  // the game when it is first referenced, not when it is first spawned.
  ObjectBuilder check(*this, *p);
  check.BuildAll();
  p->objectCount = check.builtCount();
  auto& ref = *p;
  prefabs_.emplace(n, std::move(p));
  return ref;
}

Object* Content::Spawn(const Prefab& prefab, Object* parent) {
  auto roots = ObjectBuilder(*this, prefab).BuildAll();
  return world_.Adopt(std::move(roots.front()), parent);
}

void Content::DefineLayer(int number, std::string name) { LayerNames()[number] = std::move(name); }

int Content::LayerNumber(std::string_view name) {
  for (auto& [n, s] : LayerNames())
    if (s == name) return n;
  return -1;
}

const std::string& Content::LayerName(int number) {
  static const std::string none;
  auto it = LayerNames().find(number);
  return it == LayerNames().end() ? none : it->second;
}

void Codec<PrefabRef>::Read(PrefabRef& v, const Json& j, Resolver& r) {
  if (j.is_null()) {
    v.prefab = nullptr;
    return;
  }
  r.Expect(j.is_string(), "a prefab name", j);
  Content* c = r.content();
  if (!c) r.Fail("no content to find prefabs in");
  const std::string& name = j.get_ref<const std::string&>();
  try {
    v.prefab = &c->GetPrefab(name);
  } catch (const ContentError& e) {
    r.Fail("prefab " + Quoted(name) + ": " + e.what());
  }
}

}  // namespace nocta
