#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "render/gl/GlFunctions.h"

namespace render {

// The two stages of a program as GLSL ES 3.00 text, without the version
// line, which the program puts first.
struct ShaderSource {
  std::string name;
  std::string vertex;
  std::string fragment;
};

// A linked GL program and its uniforms by name. Uniforms a program does not
// use are quietly skipped, so one caller can feed every shader the same.
class ShaderProgram {
 public:
  // Null, with the compiler's or linker's log in `problem`, when the source
  // does not build.
  static std::unique_ptr<ShaderProgram> Build(const ShaderSource& source, std::string& problem);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  const std::string& Name() const { return name_; }
  void Use() const;

  void Set(std::string_view uniform, int value);
  void Set(std::string_view uniform, float value);
  void Set(std::string_view uniform, const engine::Vector2& value);
  void Set(std::string_view uniform, const engine::Vector3& value);
  void Set(std::string_view uniform, const engine::Vector4& value);
  void Set(std::string_view uniform, const engine::Color& value);
  void Set(std::string_view uniform, const engine::Matrix4x4& value);

 private:
  ShaderProgram(std::string name, GLuint program) : name_(std::move(name)), program_(program) {}
  GLint Location(std::string_view uniform);

  std::string name_;
  GLuint program_;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace render
