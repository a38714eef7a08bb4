#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include "engine/render/GpuContext.h"

namespace nocta {

namespace {

std::string FirstLine(const std::string& log);

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return FirstLine(log);
}

// The message is one line: the driver's first complaint, which names the
// line of the source, is the one that helps; the rest often follow from it.
std::string FirstLine(const std::string& log) {
  size_t start = log.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "refused without a reason";
  size_t end = log.find_first_of("\r\n", start);
  std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
  line.erase(line.find_last_not_of(" \t\0") + 1);
  return line.size() > 200 ? line.substr(0, 200) + "..." : line;
}

GLuint Compile(GLenum stage, std::string_view body, const std::string& name) {
  std::string source = ShaderProgram::Preamble(GpuContext::gles()) + std::string(body);
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(s, false);
    glDeleteShader(s);
    throw RenderError(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                      " shader: " + log);
  }
  return s;
}

}  // namespace

std::string ShaderProgram::Preamble(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                "precision mediump sampler2D;\n"
              : "#version 330 core\n";
}

ShaderProgram::ShaderProgram(std::string_view vertex, std::string_view fragment, std::string name)
    : name_(std::move(name)) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name_);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragment, name_);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(program_, true);
    glDeleteProgram(program_);
    program_ = 0;
    throw RenderError(name_ + " program: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (program_ && GpuContext::current()) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(program_, name);
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace nocta
