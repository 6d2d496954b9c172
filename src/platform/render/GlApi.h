/*
 * Holds GL's entry points as function pointers in one struct, so drawing code calls through an
 * object rather than linked symbols. One macro list of type and name pairs produces both the
 * members here and the loading code in Load, so a new required function takes one new line and the
 * two cannot drift apart. The pointers start null, so Load has to succeed, with a context current,
 * before a listed one is called. The entry kept outside the list can still be null after a
 * successful load, and callers test it first. The queries go through the loaded pointers too and
 * describe whichever context is current when they run.
 */
#pragma once

#include <string>

#include <GL/glcorearb.h>

namespace fm {

// Every GL entry point the renderer uses, loaded through the window's procedure lookup; each
// also exists in OpenGL ES 3.0, so the list doubles as a check that we stay inside it.
#define FM_GL_FUNCTIONS(X)                                                                          \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                          \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                                            \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                      \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                    \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                                              \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                      \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                  \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                      \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                                \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                          \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                        \
  X(PFNGLCLEARPROC, Clear)                                                                          \
  X(PFNGLCLEARDEPTHPROC, ClearDepth)                                                                \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                                \
  X(PFNGLCOLORMASKPROC, ColorMask)                                                                  \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                                          \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                          \
  X(PFNGLCREATESHADERPROC, CreateShader)                                                            \
  X(PFNGLCULLFACEPROC, CullFace)                                                                    \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                          \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                          \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                              \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                                            \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                        \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                  \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                                  \
  X(PFNGLDISABLEPROC, Disable)                                                                      \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                                              \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                            \
  X(PFNGLENABLEPROC, Enable)                                                                        \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                      \
  X(PFNGLFINISHPROC, Finish)                                                                        \
  X(PFNGLFLUSHPROC, Flush)                                                                          \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                      \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                            \
  X(PFNGLFRONTFACEPROC, FrontFace)                                                                  \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                        \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                      \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                    \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                                              \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                      \
  X(PFNGLGETERRORPROC, GetError)                                                                    \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                              \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                  \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                            \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                    \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                              \
  X(PFNGLGETSTRINGPROC, GetString)                                                                  \
  X(PFNGLGETSTRINGIPROC, GetStringi)                                                                \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                              \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                              \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                                          \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                                \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                              \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                        \
  X(PFNGLSCISSORPROC, Scissor)                                                                      \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                            \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                          \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                  \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                  \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                  \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                                    \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                    \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                              \
  X(PFNGLVIEWPORTPROC, Viewport)

/// The loaded GL entry points; call them as gl.Clear(...).
struct GlApi {
// Turns one list entry into a member: X(PFNGLCLEARPROC, Clear) declares a pointer called Clear of
// type PFNGLCLEARPROC. The name leaves out the gl prefix because Load puts it back to form the
// symbol it looks up, here glClear. An entry must therefore match the GL name exactly after the
// prefix, capitals included, or the lookup asks for a function that does not exist. The null
// default marks an entry that has not been loaded.
#define FM_GL_MEMBER(type, name) type name = nullptr;
  // Load expands the same list in the same order, so the order decides which function is reported
  // when several are missing. The type in each pair must belong to the function named beside it:
  // Load casts the address it gets to that type without any check, so a mismatched pair would
  // compile and then call the driver with the wrong signature. Only the helper macro is dropped
  // afterwards; the list itself stays defined because GlApi.cpp expands it again.
  FM_GL_FUNCTIONS(FM_GL_MEMBER)
#undef FM_GL_MEMBER
  /// Outside OpenGL ES 3.0, so optional: null where the context lacks it.
  PFNGLMULTIDRAWELEMENTSPROC MultiDrawElements = nullptr;

  using Lookup = void* (*)(const char*);
  /// Fills every entry; on failure `missing` names the first one that could not be found.
  bool Load(Lookup lookup, std::string* missing);
  /// True when the context runs OpenGL ES rather than desktop GL.
  bool IsEs() const;
  // The two format arguments of a texture upload: how GL stores the texture, and how the pixels
  // handed over are laid out. Use them as a pair, because OpenGL ES accepts only certain
  // combinations and rejects an upload that mixes others. The component type, such as unsigned
  // bytes, is not included and has to be given separately. Window order on desktop GL yields
  // GL_RGBA with GL_BGRA; every other case yields GL_RGBA8 with GL_RGBA.
  struct ColorFormat {
    // A GLint, unlike the field below, because glTexImage2D declares its internal format parameter
    // that way. The red-first case uses the sized GL_RGBA8, which asks for eight bits a channel;
    // the window-order case uses the unsized GL_RGBA, which leaves the exact storage to the
    // driver.
    GLint internal_format;
    // The channel order of the pixels in memory, not of the texture as shaders see it. With
    // GL_BGRA and unsigned bytes, an opaque red pixel goes up as 0, 0, 255, 255, yet a shader
    // still reads it as red. So only code that fills pixel buffers has to follow the chosen order;
    // sampling code stays the same for both.
    GLenum format;
  };
  /// The formats of an RGBA texture: red first, or with `window_order` in the window's byte order
  /// (blue first) where the context has it (desktop GL; OpenGL ES has only red first), which a
  /// software rasteriser copies by its fast path. Pixels then go up blue first too.
  ColorFormat ColorTextureFormat(bool window_order) const;
  /// True when the context names `extension` among its extensions.
  bool HasExtension(const char* extension) const;
  /// The context's major and minor version, e.g. 45 for 4.5.
  int Version() const;
};

}  // namespace fm
