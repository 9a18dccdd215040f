/*
 * Builds a GL program from two shader files and feeds its uniforms. The constructor puts the same
 * prelude in front of both sources, compiles each, links them and keeps just the program; a
 * failure on the way frees the GL objects made so far and throws. After that, callers make the
 * program current with Use() and then call Set(), which finds its uniform through a cache of
 * locations.
 */
#include "engine/render/ShaderProgram.h"

#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/content/ContentFile.h"

namespace engine {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  return ReadContentFile(file, "shader " + file.string());
}

// The caller owns the returned shader and must delete it; on failure it is deleted here, once its
// log has been read.
GLuint Compile(GLenum stage, const std::string& source, const std::string& fileName) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so the log has a buffer even when the driver reports a length of 0.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("shader " + fileName + " does not compile: " + log);
  }
  return shader;
}

}  // namespace

const char* ShaderProgram::VersionHeader() {
  if (epoxy_is_desktop_gl()) {
    return "#version 330 core\n";
  }
  // GLSL ES gives fragment shaders no default precision for float, and sampler2DShadow has none in
  // either stage, so shaders using them would not compile without these lines.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
}

ShaderProgram::ShaderProgram(const std::filesystem::path& shaderFolder, const std::string& vertexFile,
                             const std::string& fragmentFile, const std::vector<std::string>& defines) {
  // The version line must come before the defines, since GLSL accepts nothing but blanks and
  // comments ahead of it. A define "COUNT 4" becomes the line "#define COUNT 4" in both stages.
  std::string prelude = VersionHeader();
  for (const std::string& define : defines) {
    prelude += "#define " + define + "\n";
  }
  prelude += "#line 1\n";  // compiler messages count lines of the file, not of the prelude
  const GLuint vertex = Compile(GL_VERTEX_SHADER, prelude + ReadFile(shaderFolder / vertexFile), vertexFile);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, prelude + ReadFile(shaderFolder / fragmentFile), fragmentFile);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the finished vertex shader has
    // to be freed here.
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are just marked for deletion; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    glDeleteProgram(program_);
    throw std::runtime_error("shaders " + vertexFile + " + " + fragmentFile + " do not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
  glUseProgram(program_);
}

// The name is copied into a std::string on its first lookup, not on later ones. A name the linked
// program does not use is cached as -1, which glUniform calls silently ignore. Cached locations
// stay valid because the program is linked once.
GLint ShaderProgram::Location(const char* name) {
  auto found = locations_.find(std::string_view(name));
  if (found == locations_.end()) {
    found = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
  }
  return found->second;
}

// glUniform calls write to the program in use, not to program_, so Use() must come before this and
// the other overloads.
void ShaderProgram::Set(const char* name, int value) {
  glUniform1i(Location(name), value);
}
void ShaderProgram::Set(const char* name, float value) {
  glUniform1f(Location(name), value);
}
void ShaderProgram::Set(const char* name, const Vector2& value) {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const Vector3& value) {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const Vector4& value) {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const Matrix4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const std::vector<Matrix4>& values) {
  // front() of an empty vector is undefined. Three matrices fill elements 0 to 2 in one upload and
  // leave the rest of the array as it was.
  if (!values.empty()) {
    glUniformMatrix4fv(Location(name), static_cast<GLsizei>(values.size()), GL_FALSE,
                       glm::value_ptr(values.front()));
  }
}

}  // namespace engine
