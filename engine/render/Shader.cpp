#include "engine/render/Shader.h"

#include <atomic>
#include <cctype>
#include <sstream>

#include "engine/core/Content.h"

namespace nocta {

namespace {
uint64_t NextShaderId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
bool PlainName(const std::string& n) {
  if (n.empty() || n.size() > 64) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

Shader::Shader(std::string name, const std::string& text)
    : name_(std::move(name)), id_(NextShaderId()) {
  std::string shared, line;
  std::istringstream in(text);
  Pass* current = nullptr;
  while (std::getline(in, line)) {
    if (line.rfind("#pass", 0) == 0) {
      std::string label = line.substr(5);
      label.erase(0, label.find_first_not_of(" \t"));
      label.erase(label.find_last_not_of(" \t\r") + 1);
      if (label.empty()) throw ContentError("shader " + name_ + ": a #pass line needs a label");
      passes_.push_back({label, shared});
      current = &passes_.back();
      continue;
    }
    (current ? current->source : shared) += line + "\n";
  }
  if (passes_.empty()) passes_.push_back({"main", shared});
  for (auto& p : passes_)
    if (p.source.find("main") == std::string::npos)
      throw ContentError("shader " + name_ + ": pass \"" + p.label + "\" has no main()");
}

std::shared_ptr<const Shader> Shader::Load(const std::string& assetsDir, const std::string& name) {
  if (!PlainName(name)) throw ContentError("shader name \"" + name + "\" is not a plain file name");
  std::string path = assetsDir + "/shaders/" + name + ".glsl";
  return std::make_shared<const Shader>(name, ReadFileText(path));
}

void Codec<std::shared_ptr<const Shader>>::Read(std::shared_ptr<const Shader>& v, const Json& j,
                                                Resolver& r) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  r.Expect(j.is_string(), "the name of a shader", j);
  Content* content = r.content();
  if (!content) r.Fail("a shader can only be named in content");
  try {
    v = Shader::Load(content->assetsDir(), j.get<std::string>());
  } catch (const ContentError& e) {
    r.Fail(e.what());
  }
}

Json Codec<std::shared_ptr<const Shader>>::Write(const std::shared_ptr<const Shader>& v) {
  return v ? Json(v->name()) : Json(nullptr);
}

}  // namespace nocta
