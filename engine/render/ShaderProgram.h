#pragma once
// A linked GLSL program. Sources are written once for both desktop GL 3.3
// and GL ES 3.0: the version line (and, for ES, the precision lines) are
// added here, so shader text never names a version.
#include <string>
#include <string_view>
#include <unordered_map>

namespace nocta {

class ShaderProgram {
 public:
  // Compiles and links; throws RenderError with the driver's log.
  ShaderProgram(std::string_view vertex, std::string_view fragment, std::string name);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // Location of a uniform (-1 when the program has none of that name).
  int Uniform(const char* name) const;
  unsigned id() const { return program_; }

  // The lines that open every shader for the current context.
  static std::string Preamble(bool gles);

 private:
  unsigned program_ = 0;
  std::string name_;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace nocta
