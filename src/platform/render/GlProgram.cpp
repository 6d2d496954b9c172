/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program handle. The
 * handle is set only once linking has succeeded, so each failure path leaves an empty program and
 * has already deleted the GL objects it made. Ownership moves with the object, and a moved-from
 * program holds 0 and deletes nothing.
 */
#include "platform/render/GlProgram.h"

#include <utility>

namespace fm {

namespace {

// Returns 0 on failure, after writing the stage and the driver's log to the error string if there
// is one.
GLuint Compile(const GlApi& gl, GLenum stage, ShaderLanguage language, std::string_view body, std::string* error) {
  const std::string text = ShaderSource::Compose(language, body);
  const GLchar* source = text.c_str();
  GLuint shader = gl.CreateShader(stage);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // Some drivers report a log length of 0, so at least one byte is kept; reading it back through
  // c_str then stops at the terminator.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (error != nullptr) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::GlProgram(const GlApi& gl, ShaderLanguage language, const ShaderProgramSource& source, std::string* error)
    : gl_(&gl) {
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, language, source.vertex, error);
  if (vertex == 0) return;
  const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, language, source.fragment, error);
  if (fragment == 0) {
    gl.DeleteShader(vertex);
    return;
  }
  GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  gl.LinkProgram(program);
  // An attached shader is only marked for deletion here and goes away together with the program,
  // so this one place covers both link outcomes.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error != nullptr) *error = std::string("link: ") + log.c_str();
    gl.DeleteProgram(program);
    return;
  }
  handle_ = program;
}

GlProgram::~GlProgram() {
  if (handle_ != 0) gl_->DeleteProgram(handle_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : gl_(other.gl_), handle_(std::exchange(other.handle_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    // The program held so far is deleted through its own context's entry points, before those are
    // replaced by the other's.
    if (handle_ != 0) gl_->DeleteProgram(handle_);
    gl_ = other.gl_;
    handle_ = std::exchange(other.handle_, 0);
  }
  return *this;
}

GLint GlProgram::Uniform(const char* name) const { return handle_ != 0 ? gl_->GetUniformLocation(handle_, name) : -1; }

// An empty program binds 0, which leaves no program in use.
void GlProgram::Use() const { gl_->UseProgram(handle_); }

}  // namespace fm
