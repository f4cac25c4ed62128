/*
 * Turns a pair of GLSL ES texts into a linked GL program and feeds its uniforms. Build compiles
 * each stage, links them and hands the program id to a ShaderProgram, which deletes it on
 * destruction; on failure the GL objects made so far are deleted and the log goes to the caller.
 * The Set overloads find their target through Location, which asks the driver once per name. They
 * write to the program in use, so Use must come before them.
 */
#include "render/gl/ShaderProgram.h"

#include <vector>

namespace render {

namespace {

constexpr const char* kVersionLine = "#version 300 es\n";

// The shader, or 0 with the compiler's log.
GLuint Compile(GLenum stage, const std::string& text, std::string& log) {
  const GlFunctions& g = gl();
  const GLuint shader = g.CreateShader(stage);
  // GL joins the strings in order, which puts the version line first, as GLSL ES requires. The
  // null lengths below make it read each string up to its terminator.
  const char* parts[] = {kVersionLine, text.c_str()};
  g.ShaderSource(shader, 2, parts, nullptr);
  g.CompileShader(shader);
  GLint compiled = GL_FALSE;
  g.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  GLint length = 0;
  g.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the buffer non-empty and terminated even when the driver reports a log
  // length of 0.
  std::vector<char> logText(static_cast<std::size_t>(length) + 1, '\0');
  g.GetShaderInfoLog(shader, length, nullptr, logText.data());
  log = logText.data();
  g.DeleteShader(shader);
  return 0;
}

std::string LinkLog(GLuint program) {
  GLint length = 0;
  gl().GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  gl().GetProgramInfoLog(program, length, nullptr, text.data());
  return text.data();
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const ShaderSource& source, std::string& problem) {
  const GlFunctions& g = gl();
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex, log);
  if (vertex == 0) {
    problem = source.name + ": the vertex shader does not compile: " + log;
    return nullptr;
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, log);
  if (fragment == 0) {
    g.DeleteShader(vertex);
    problem = source.name + ": the fragment shader does not compile: " + log;
    return nullptr;
  }
  const GLuint program = g.CreateProgram();
  g.AttachShader(program, vertex);
  g.AttachShader(program, fragment);
  g.LinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it along with the program, so neither exit
  // below has to deal with the shaders.
  g.DeleteShader(vertex);
  g.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  g.GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    problem = source.name + ": the program does not link: " + LinkLog(program);
    g.DeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(source.name, program));
}

ShaderProgram::~ShaderProgram() { gl().DeleteProgram(program_); }

void ShaderProgram::Use() const { gl().UseProgram(program_); }

GLint ShaderProgram::Location(std::string_view uniform) {
  // The map's std::less<> compares a string_view with the stored strings directly, so a hit builds
  // no string.
  const auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const std::string name(uniform);
  const GLint location = gl().GetUniformLocation(program_, name.c_str());
  // A name the program lacks gives -1, which is cached too; GL ignores uniform calls at location
  // -1.
  locations_.emplace(name, location);
  return location;
}

void ShaderProgram::Set(std::string_view uniform, int value) { gl().Uniform1i(Location(uniform), value); }

void ShaderProgram::Set(std::string_view uniform, float value) { gl().Uniform1f(Location(uniform), value); }

void ShaderProgram::Set(std::string_view uniform, const engine::Vector2& value) {
  gl().Uniform2f(Location(uniform), value.x, value.y);
}

void ShaderProgram::Set(std::string_view uniform, const engine::Vector3& value) {
  gl().Uniform3f(Location(uniform), value.x, value.y, value.z);
}

void ShaderProgram::Set(std::string_view uniform, const engine::Vector4& value) {
  gl().Uniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}

void ShaderProgram::Set(std::string_view uniform, const engine::Color& value) {
  gl().Uniform4f(Location(uniform), value.r, value.g, value.b, value.a);
}

void ShaderProgram::Set(std::string_view uniform, const engine::Matrix4x4& value) {
  // GL_FALSE means no transposing: the floats are read column by column, with the translation in
  // elements 12 to 14.
  gl().UniformMatrix4fv(Location(uniform), 1, GL_FALSE, value.Data());
}

}  // namespace render
