#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace engine {

// A linked vertex + fragment program built from content/shaders. The files carry no version
// line: one is put in front for the context at hand (GLSL 3.30 core on a desktop, GLSL ES 3.00
// with an ES context, as on a phone), so a shader must stay within what both accept. Needs a
// current GL context.
class ShaderProgram {
 public:
  // Throws std::runtime_error with the file name and the compiler's log when a stage fails.
  ShaderProgram(const std::filesystem::path& shaderFolder, const std::string& vertexFile,
                const std::string& fragmentFile, const std::vector<std::string>& defines = {});
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const Vector2& value);
  void Set(const char* name, const Vector3& value);
  void Set(const char* name, const Vector4& value);
  void Set(const char* name, const Matrix4& value);
  void Set(const char* name, const std::vector<Matrix4>& values);  // a uniform array from its start

  // The lines that start every shader for the current context.
  static const char* VersionHeader();

 private:
  GLint Location(const char* name);

  // Looked up by the callers' string literals without making a std::string each time.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  GLuint program_ = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
