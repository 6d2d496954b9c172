#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace fm {

enum class GpuResource { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };

/// GPU objects whose CPU owner (a mesh, a texture) went away. Owners may die anywhere, with or
/// without a current context, so they only queue the handle; the renderer that made it frees it.
/// Each renderer's context has its own number, so a handle from a closed context is dropped
/// instead of freeing an unrelated object of a later one.
class GpuReleaseQueue {
 public:
  /// Does nothing for handle 0.
  static void Release(GpuResource kind, std::uint32_t handle, std::uint64_t context);
  /// Hands every queued handle of `context` to `free` and forgets the rest.
  static void Drain(std::uint64_t context, const std::function<void(GpuResource, std::uint32_t)>& free);
  /// A number for a new context, never 0.
  static std::uint64_t NewContext();

 private:
  struct Entry {
    GpuResource kind;
    std::uint32_t handle;
    std::uint64_t context;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace fm
