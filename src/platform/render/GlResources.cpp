/*
 * Keeps the GPU copies of meshes and textures in step with their CPU owners. Each bind call
 * compares the context and version stored on the object with the current ones, uploads or resizes
 * when they differ, and then binds the result. GPU state lives in fields of the Mesh or Texture
 * itself, so this class owns only the white fallback texture. Handles dropped by their owners wait
 * in the GpuReleaseQueue until FreeReleased deletes them. The GL calls need this object's context
 * to be current.
 */
#include "platform/render/GlResources.h"

#include "platform/core/Log.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <utility>
#include <vector>

namespace fm {

namespace {

// Works on the texture bound to the active unit. A texture with only level 0 must pass false for
// mipmaps, since GL treats a mipmap filter on a missing chain as an incomplete texture.
void SetSampling(const GlApi& gl, bool mipmaps, GLint wrap) {
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// The one white texel with repeat wrapping makes any texture coordinate read white, so drawing
// without a texture needs no separate path.
GlResources::GlResources(const GlApi& gl, std::uint64_t context) : gl_(gl), context_(context) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling(gl_, false, GL_REPEAT);
}

// Drains the queue one last time while gl_ can still delete the handles, so the GlApi must outlive
// this object.
GlResources::~GlResources() {
  FreeReleased();
  gl_.DeleteTextures(1, &white_);
}

// Drains by context id because GL handles are plain numbers that may repeat between contexts;
// deleting one here that belongs elsewhere could destroy an unrelated object.
void GlResources::FreeReleased() {
  GpuReleaseQueue::Drain(context_, [this](GpuResource kind, std::uint32_t handle) {
    switch (kind) {
      case GpuResource::Texture: gl_.DeleteTextures(1, &handle); break;
      case GpuResource::Buffer: gl_.DeleteBuffers(1, &handle); break;
      case GpuResource::VertexArray: gl_.DeleteVertexArrays(1, &handle); break;
      case GpuResource::Framebuffer: gl_.DeleteFramebuffers(1, &handle); break;
      case GpuResource::Renderbuffer: gl_.DeleteRenderbuffers(1, &handle); break;
    }
  });
}

bool GlResources::BindMesh(Mesh& mesh) {
  if (mesh.gpu_context != context_) {
    // Handles from another (closed) context name nothing here.
    mesh.gpu_vertex_array = mesh.gpu_vertex_buffer = mesh.gpu_index_buffer = 0;
    mesh.gpu_version = 0;
    mesh.gpu_context = context_;
  }
  // Equal versions mean the buffers are current, so an unchanged mesh costs one comparison and one
  // bind.
  if (mesh.gpu_version != mesh.Version()) Upload(mesh);
  if (mesh.gpu_vertex_array == 0) return false;
  gl_.BindVertexArray(mesh.gpu_vertex_array);
  return true;
}

// Records the version before the checks, so a mesh that fails them is logged once for that version
// and not again on each draw.
void GlResources::Upload(Mesh& mesh) {
  mesh.gpu_version = mesh.Version();
  // With the arrays gone from memory there is nothing left to send to this context.
  if (mesh.IsReleased()) {
    Log::Error("mesh of ", mesh.TriangleCount(), " triangles released its arrays to another context; not drawn");
    return;
  }
  // An empty mesh is passed over silently; only one that has indices but fails validation is
  // logged.
  if (!mesh.IsValid() || mesh.indices.empty()) {
    if (!mesh.indices.empty()) {
      Log::Error("mesh with ", mesh.VertexCount(), " vertices and ", mesh.indices.size(),
                 " indices is inconsistent; not drawn");
    }
    return;
  }
  if (mesh.gpu_vertex_array == 0) {
    gl_.GenVertexArrays(1, &mesh.gpu_vertex_array);
    gl_.GenBuffers(1, &mesh.gpu_vertex_buffer);
    gl_.GenBuffers(1, &mesh.gpu_index_buffer);
  }
  // One buffer holds three consecutive blocks: positions, normals, then texture coordinates. For
  // 100 vertices the positions fill bytes 0 to 1199, the normals start at 1200 and the coordinates
  // at 2400, 3200 bytes in total. The attribute pointers below use the same offsets, so the two
  // must change together.
  const auto n = static_cast<GLsizeiptr>(mesh.VertexCount());
  const GLsizeiptr position_bytes = n * static_cast<GLsizeiptr>(sizeof(glm::vec3));
  const GLsizeiptr uv_bytes = n * static_cast<GLsizeiptr>(sizeof(glm::vec2));
  gl_.BindVertexArray(mesh.gpu_vertex_array);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.gpu_vertex_buffer);
  gl_.BufferData(GL_ARRAY_BUFFER, position_bytes * 2 + uv_bytes, nullptr, GL_STATIC_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, position_bytes, mesh.positions.data());
  gl_.BufferSubData(GL_ARRAY_BUFFER, position_bytes, position_bytes, mesh.normals.data());
  gl_.BufferSubData(GL_ARRAY_BUFFER, position_bytes * 2, uv_bytes, mesh.uvs.data());
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(position_bytes));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(position_bytes * 2));
  // The index buffer binding is stored in the vertex array, so this has to happen while that array
  // is bound. Unbinding the array afterwards keeps later index buffer binds from altering it.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpu_index_buffer);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
  gl_.BindVertexArray(0);
  // The driver keeps its own copy of the buffers.
  if (mesh.release_after_upload) mesh.ReleaseArrays();
}

// Leaves the requested unit active with a texture bound to it. Both Upload and ResizeRenderTarget
// work on that unit, which is why it is selected first.
void GlResources::BindTexture(const Texture* texture, int unit) {
  gl_.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  if (texture == nullptr) {
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  // The GPU copy is backend state on a shared texture, written by the one renderer that draws.
  auto& writable = const_cast<Texture&>(*texture);
  // Handles from another context are forgotten, not deleted, because their numbers mean nothing
  // here.
  if (writable.gpu_context != context_) {
    writable.gpu_handle = writable.gpu_framebuffer = writable.gpu_depth_buffer = 0;
    writable.gpu_version = 0;
    writable.gpu_context = context_;
  }
  // A render target has no pixels to upload: it is created once, and later version changes only
  // give it new storage.
  if (writable.IsRenderTarget()) {
    if (writable.gpu_handle == 0) {
      MakeRenderTarget(writable);
    } else if (writable.gpu_version != writable.Version()) {
      ResizeRenderTarget(writable);
    }
  } else if (writable.gpu_version != writable.Version()) {
    Upload(writable);
  }
  gl_.BindTexture(GL_TEXTURE_2D, writable.gpu_handle != 0 ? writable.gpu_handle : white_);
  // The filter is stored per texture, so it is changed only when the texture's recorded setting
  // differs from the current one. Render targets and the white texture are left out because they
  // have no mip chain.
  if (!writable.IsRenderTarget() && writable.gpu_handle != 0 && writable.gpu_top_level_only != top_level_only_) {
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, top_level_only_ ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    writable.gpu_top_level_only = top_level_only_;
  }
}

void GlResources::Upload(Texture& texture) {
  if (texture.gpu_handle == 0) gl_.GenTextures(1, &texture.gpu_handle);
  gl_.BindTexture(GL_TEXTURE_2D, texture.gpu_handle);
  // Each row is a whole number of four-byte pixels, so it always meets this alignment without
  // padding.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GlApi::ColorFormat stored = gl_.ColorTextureFormat(texture.KeptInWindowOrder());
  const std::vector<std::uint8_t>& rgba = texture.Pixels();
  std::vector<std::uint8_t> blue_first;
  // Swaps red and blue in a copy when the stored format wants blue first: 10, 20, 30, 255 becomes
  // 30, 20, 10, 255. The texture's own pixels stay unchanged.
  if (stored.format == GL_BGRA) {
    blue_first = rgba;
    for (std::size_t i = 0; i + 3 < blue_first.size(); i += 4) std::swap(blue_first[i], blue_first[i + 2]);
  }
  gl_.TexImage2D(GL_TEXTURE_2D, 0, stored.internal_format, texture.Width(), texture.Height(), 0, stored.format,
                 GL_UNSIGNED_BYTE, blue_first.empty() ? rgba.data() : blue_first.data());
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  SetSampling(gl_, true, GL_REPEAT);
  // Matches the mipmap filter just set; BindTexture then switches it if only the top level is
  // wanted.
  texture.gpu_top_level_only = false;
  texture.gpu_version = texture.Version();
  // The driver keeps its own copy; ours would only double the memory the picture takes.
  texture.ReleasePixels();
}

bool GlResources::BindRenderTarget(Texture& target) {
  // Made, or resized, before the camera draws into it.
  if (target.gpu_context != context_ || target.gpu_framebuffer == 0 || target.gpu_version != target.Version()) {
    BindTexture(&target, 0);
    if (target.gpu_framebuffer == 0) return false;
  }
  // Bound last because creating a target ends with the window's framebuffer bound.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.gpu_framebuffer);
  return true;
}

bool GlResources::MakeRenderTarget(Texture& target) {
  gl_.GenTextures(1, &target.gpu_handle);
  gl_.GenRenderbuffers(1, &target.gpu_depth_buffer);
  // Comes before SetSampling, which relies on the texture this call leaves bound.
  ResizeRenderTarget(target);
  SetSampling(gl_, false, GL_CLAMP_TO_EDGE);
  gl_.GenFramebuffers(1, &target.gpu_framebuffer);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.gpu_framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.gpu_handle, 0);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.gpu_depth_buffer);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Error("render target of ", target.Width(), "x", target.Height(), " is incomplete (status ", status, "); its camera draws nothing");
  // The texture handle stays, so BindTexture does not try to make the target again and the error
  // is logged once. A zero framebuffer is what BindRenderTarget reports as failure.
  gl_.DeleteFramebuffers(1, &target.gpu_framebuffer);
  target.gpu_framebuffer = 0;
  return false;
}

void GlResources::ResizeRenderTarget(Texture& target) {
  // A framebuffer keeps its attachments while their storage changes size. Leaves the texture bound.
  gl_.BindTexture(GL_TEXTURE_2D, target.gpu_handle);
  const GlApi::ColorFormat stored = gl_.ColorTextureFormat(target.KeptInWindowOrder());
  // The null data pointer reserves storage with undefined contents until something is drawn into
  // it.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, stored.internal_format, target.Width(), target.Height(), 0, stored.format,
                 GL_UNSIGNED_BYTE, nullptr);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, target.gpu_depth_buffer);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.Width(), target.Height());
  target.gpu_version = target.Version();
}

}  // namespace fm
