#pragma once

#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/ShaderSource.h"

namespace fm {

/// A linked shader program; frees itself with its context's entry points.
class GlProgram {
 public:
  GlProgram() = default;
  /// An empty program (IsValid false) when compiling or linking fails; `error` then holds the
  /// shader stage and the driver's log.
  GlProgram(const GlApi& gl, ShaderLanguage language, const ShaderProgramSource& source, std::string* error);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool IsValid() const { return handle_ != 0; }
  GLuint Handle() const { return handle_; }
  /// -1 for names the program does not use (GL ignores uniform calls on -1).
  GLint Uniform(const char* name) const;
  void Use() const;

 private:
  const GlApi* gl_ = nullptr;
  GLuint handle_ = 0;
};

}  // namespace fm
