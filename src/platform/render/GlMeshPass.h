#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FogSettings.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShaderSource.h"

namespace fm {

class GlResources;
class MeshRenderer;

/// Light and fog shared by every mesh a camera draws.
struct MeshLighting {
  /// Without a sun the scene is drawn unlit, in its material colours.
  bool lit = false;
  glm::vec3 sun_direction{0.0f, -1.0f, 0.0f};
  glm::vec3 sun_color{1.0f};
  glm::vec3 ambient{0.3f};
  /// 0 when there are no shadows this view.
  GLuint shadow_map = 0;
  int shadow_map_size = 0;
  glm::mat4 light_view_projection{1.0f};
  FogSettings fog;
  /// Light and fog per vertex (a shadow map given is still looked up per pixel): far cheaper
  /// per pixel on a software rasteriser.
  bool per_vertex = false;
  /// The lamps drawn this view (up to LampLight::kMaxDrawn): position, direction, colour times
  /// intensity, and the cone (cos of the outer angle, one over the soft edge's width, range).
  int lamp_count = 0;
  glm::vec3 lamp_position[4]{};
  glm::vec3 lamp_direction[4]{};
  glm::vec3 lamp_color[4]{};
  glm::vec3 lamp_cone[4]{};
  SurfaceWeather surface;
};

/// Draws lit, fogged, shadowed meshes with their materials, each with a program built for just
/// what its view and material use (made the first time that set of features is drawn).
class GlMeshPass {
 public:
  /// `error` is set when the programs with every feature and with none fail to build.
  GlMeshPass(const GlApi& gl, ShaderLanguage language, std::string* error);

  /// Sets the view the following draws share: one camera's.
  void Begin(const glm::mat4& view_projection, const glm::vec3& camera_position, const MeshLighting& lighting);
  /// Draws `ranges` of the renderer's mesh (all of it: one range over every index).
  void Draw(MeshRenderer& renderer, GlResources& resources, std::span<const IndexRange> ranges);
  /// Programs built so far.
  std::size_t ProgramCount() const { return variants_.size(); }

 private:
  struct Uniforms {
    GLint model, normal_matrix, view_projection, light_view_projection, albedo, shadow_map, color, emissive, flip_v,
        sun_direction, sun_color, ambient, camera_position, fog_color, fog_params, uv_offset, alpha_cutoff,
        lamp_count, lamp_position, lamp_direction, lamp_color, lamp_cone, surface, green_tint, detail, detail_eye;
  };
  /// A program and where its uniforms are (-1 for those it lacks).
  struct Variant {
    Variant(const GlApi& gl, ShaderLanguage language, const MeshFeatures& features, std::string* error);
    GlProgram program;
    Uniforms u{};
    /// The view whose uniforms it holds.
    std::uint64_t view = 0;
  };

  /// Null when the program failed to build (logged once).
  Variant* Find(const MeshFeatures& features);
  void SetView(Variant& variant);
  void DrawRanges(std::span<const IndexRange> ranges);

  const GlApi& gl_;
  ShaderLanguage language_;
  std::vector<GLsizei> range_counts_;
  std::vector<const void*> range_offsets_;
  std::unordered_map<std::uint32_t, std::unique_ptr<Variant>> variants_;
  Variant* active_ = nullptr;
  // The current view.
  std::uint64_t view_ = 0;
  glm::mat4 view_projection_{1.0f};
  glm::vec3 camera_position_{0.0f};
  MeshLighting lighting_;
  MeshFeatures view_features_;
  glm::vec2 surface_{0.0f};
  bool untouched_ = true;
  float darkness_ = 0.0f;
};

}  // namespace fm
