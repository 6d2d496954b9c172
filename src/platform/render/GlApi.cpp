/*
 * Fills the table of GL functions through the caller's lookup, then answers questions about the
 * current context through it. Load must succeed first, because the queries call the loaded
 * pointers without testing them.
 */
#include "platform/render/GlApi.h"

#include <cstring>

namespace fm {

bool GlApi::Load(Lookup lookup, std::string* missing) {
#define FM_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(lookup("gl" #name));            \
  if (name == nullptr) {                                        \
    if (missing != nullptr) *missing = "gl" #name;              \
    return false;                                               \
  }
  // Returns at the first missing entry, so a failed load leaves the later ones unfilled.
  FM_GL_FUNCTIONS(FM_GL_LOAD)
#undef FM_GL_LOAD
  MultiDrawElements = reinterpret_cast<PFNGLMULTIDRAWELEMENTSPROC>(lookup("glMultiDrawElements"));
  return true;
}

bool GlApi::IsEs() const {
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  return version != nullptr && std::strstr(version, "OpenGL ES") != nullptr;
}

GlApi::ColorFormat GlApi::ColorTextureFormat(bool window_order) const {
  // GL_BGRA names the order of the uploaded pixels; the texture itself is still RGBA.
  if (window_order && !IsEs()) return {GL_RGBA, GL_BGRA};
  return {GL_RGBA8, GL_RGBA};
}

bool GlApi::HasExtension(const char* extension) const {
  GLint count = 0;
  GetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name != nullptr && std::strcmp(name, extension) == 0) return true;
  }
  return false;
}

int GlApi::Version() const {
  GLint major = 0;
  GLint minor = 0;
  GetIntegerv(GL_MAJOR_VERSION, &major);
  GetIntegerv(GL_MINOR_VERSION, &minor);
  // A context older than 3.0 does not know these queries and reads as 0.
  return major * 10 + minor;
}

}  // namespace fm
