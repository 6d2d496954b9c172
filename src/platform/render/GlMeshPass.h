#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/FogSettings.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"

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
  /// Light and fog per vertex, without shadows: far cheaper per pixel on a software rasteriser.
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

/// Draws lit, fogged, shadowed meshes with their materials.
class GlMeshPass {
 public:
  GlMeshPass(const GlApi& gl, ShaderLanguage language, std::string* error);

  bool IsValid() const {
    return per_pixel_.program.IsValid() && per_vertex_.program.IsValid() && per_vertex_plain_.program.IsValid();
  }
  /// Sets the program and the uniforms of one camera's view.
  void Begin(const glm::mat4& view_projection, const glm::vec3& camera_position, const MeshLighting& lighting);
  void Draw(MeshRenderer& renderer, GlResources& resources);

 private:
  struct Uniforms {
    GLint model, normal_matrix, view_projection, light_view_projection, albedo, shadow_map, color, emissive, flip_v,
        lit, sun_direction, sun_color, ambient, shadows, camera_position, fog_mode, fog_color, fog_params, uv_offset, alpha_cutoff,
        lamp_count, lamp_position, lamp_direction, lamp_color, lamp_cone, surface, green_tint, detail, detail_eye;
  };
  /// A program and where its uniforms are (-1 for those it lacks).
  struct Variant {
    Variant(const GlApi& gl, ShaderLanguage language, const ShaderProgramSource& source, std::string* error);
    GlProgram program;
    Uniforms u{};
  };

  void SetView(const Variant& variant, const glm::mat4& view_projection, const glm::vec3& camera_position,
               const MeshLighting& lighting);

  const GlApi& gl_;
  Variant per_pixel_;
  Variant per_vertex_;
  /// Per-vertex light for materials without a texture.
  Variant per_vertex_plain_;
  const Variant* active_ = &per_pixel_;
  glm::vec2 surface_{0.0f};
  bool untouched_ = true;
  float darkness_ = 0.0f;
  bool per_vertex_view_ = false;
};

}  // namespace fm
