#include "platform/render/GlMeshPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Transform.h"
#include "platform/render/GlResources.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {
constexpr int kAlbedoUnit = 0;
constexpr int kShadowUnit = 1;
}  // namespace

GlMeshPass::Variant::Variant(const GlApi& gl, ShaderLanguage language, const ShaderProgramSource& source,
                             std::string* error)
    : program(gl, language, source, error) {
  const GlProgram& p = program;
  u = {p.Uniform("u_model"),         p.Uniform("u_normal_matrix"),     p.Uniform("u_view_projection"),
       p.Uniform("u_light_view_projection"), p.Uniform("u_albedo"), p.Uniform("u_shadow_map"),
       p.Uniform("u_color"),         p.Uniform("u_emissive"),          p.Uniform("u_flip_v"),
       p.Uniform("u_lit"),           p.Uniform("u_sun_direction"),     p.Uniform("u_sun_color"),
       p.Uniform("u_ambient"),       p.Uniform("u_shadows"),
       p.Uniform("u_camera_position"), p.Uniform("u_fog_mode"),        p.Uniform("u_fog_color"),
       p.Uniform("u_fog_params"),    p.Uniform("u_uv_offset"),         p.Uniform("u_alpha_cutoff"),
       p.Uniform("u_lamp_count"),    p.Uniform("u_lamp_position"),     p.Uniform("u_lamp_direction"),
       p.Uniform("u_lamp_color"),    p.Uniform("u_lamp_cone"),         p.Uniform("u_surface"),
       p.Uniform("u_green_tint"),    p.Uniform("u_detail"),            p.Uniform("u_detail_eye")};
}

GlMeshPass::GlMeshPass(const GlApi& gl, ShaderLanguage language, std::string* error)
    : gl_(gl), per_pixel_(gl, language, ShaderSource::Mesh(), error),
      per_vertex_(gl, language, ShaderSource::VertexLitMesh(), error),
      per_vertex_plain_(gl, language, ShaderSource::VertexLitPlainMesh(), error) {}

void GlMeshPass::Begin(const glm::mat4& view_projection, const glm::vec3& camera_position, const MeshLighting& lighting) {
  per_vertex_view_ = lighting.per_vertex;
  if (lighting.per_vertex) SetView(per_vertex_plain_, view_projection, camera_position, lighting);
  SetView(lighting.per_vertex ? per_vertex_ : per_pixel_, view_projection, camera_position, lighting);
}

void GlMeshPass::SetView(const Variant& variant, const glm::mat4& view_projection, const glm::vec3& camera_position,
                         const MeshLighting& lighting) {
  active_ = &variant;
  variant.program.Use();
  const Uniforms& u = variant.u;
  gl_.UniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
  gl_.UniformMatrix4fv(u.light_view_projection, 1, GL_FALSE, glm::value_ptr(lighting.light_view_projection));
  gl_.Uniform1i(u.albedo, kAlbedoUnit);
  gl_.Uniform1i(u.shadow_map, kShadowUnit);
  gl_.Uniform1i(u.lit, lighting.lit ? 1 : 0);
  gl_.Uniform3fv(u.sun_direction, 1, glm::value_ptr(lighting.sun_direction));
  gl_.Uniform3fv(u.sun_color, 1, glm::value_ptr(lighting.sun_color));
  gl_.Uniform3fv(u.ambient, 1, glm::value_ptr(lighting.ambient));
  const bool shadows = lighting.lit && !lighting.per_vertex && lighting.shadow_map != 0 && lighting.shadow_map_size > 0;
  gl_.Uniform1i(u.shadows, shadows ? 1 : 0);
  gl_.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
  gl_.BindTexture(GL_TEXTURE_2D, shadows ? lighting.shadow_map : 0);
  gl_.Uniform3fv(u.camera_position, 1, glm::value_ptr(camera_position));
  gl_.Uniform3fv(u.detail_eye, 1, glm::value_ptr(camera_position));
  int fog_mode = 0;
  if (lighting.fog.enabled) {
    fog_mode = lighting.fog.mode == FogSettings::Mode::Linear        ? 1
               : lighting.fog.mode == FogSettings::Mode::Exponential ? 2
                                                                     : 3;
  }
  gl_.Uniform1i(u.fog_mode, fog_mode);
  gl_.Uniform3fv(u.fog_color, 1, glm::value_ptr(lighting.fog.color));
  const glm::vec3 fog_params{lighting.fog.start, lighting.fog.end, lighting.fog.density};
  gl_.Uniform3fv(u.fog_params, 1, glm::value_ptr(fog_params));
  const int lamps = lighting.lit ? std::clamp(lighting.lamp_count, 0, 4) : 0;
  gl_.Uniform1i(u.lamp_count, lamps);
  if (lamps > 0) {
    gl_.Uniform3fv(u.lamp_position, lamps, glm::value_ptr(lighting.lamp_position[0]));
    gl_.Uniform3fv(u.lamp_direction, lamps, glm::value_ptr(lighting.lamp_direction[0]));
    gl_.Uniform3fv(u.lamp_color, lamps, glm::value_ptr(lighting.lamp_color[0]));
    gl_.Uniform3fv(u.lamp_cone, lamps, glm::value_ptr(lighting.lamp_cone[0]));
  }
  surface_ = {std::clamp(lighting.surface.wetness, 0.0f, 1.0f), std::clamp(lighting.surface.snow, 0.0f, 1.0f)};
  gl_.Uniform3fv(u.green_tint, 1, glm::value_ptr(lighting.surface.green_tint));
  darkness_ = std::clamp(lighting.surface.darkness, 0.0f, 1.0f);
  // Dry ground in summer skips the surface work in every fragment.
  untouched_ = surface_ == glm::vec2(0.0f) && lighting.surface.green_tint == glm::vec3(1.0f);
}

void GlMeshPass::Draw(MeshRenderer& renderer, GlResources& resources) {
  if (!resources.BindMesh(*renderer.mesh)) return;
  const Material& material = renderer.material;
  // A cut-off needs the texture's alpha, so only uncut colour-only materials skip it.
  const bool plain = per_vertex_view_ && material.texture == nullptr && material.alpha_cutoff <= 0.0f;
  const Variant& variant = plain ? per_vertex_plain_ : per_vertex_view_ ? per_vertex_ : per_pixel_;
  if (&variant != active_) {
    variant.program.Use();
    active_ = &variant;
  }
  const Uniforms& u = variant.u;
  const glm::mat4 model = renderer.GetTransform().WorldMatrix();
  const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // A mirroring scale turns the winding around; front faces must follow it.
  gl_.FrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
  gl_.UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  gl_.UniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
  gl_.Uniform4fv(u.color, 1, glm::value_ptr(material.color));
  const glm::vec3 emissive = material.emissive + material.night_glow * darkness_;
  gl_.Uniform3fv(u.emissive, 1, glm::value_ptr(emissive));
  gl_.Uniform2f(u.uv_offset, material.uv_offset.x, material.uv_offset.y);
  gl_.Uniform1f(u.alpha_cutoff, material.alpha_cutoff);
  gl_.Uniform1f(u.detail, material.detail);
  const glm::vec4 surface{surface_, material.weathered && !untouched_ ? 1.0f : 0.0f, 0.0f};
  gl_.Uniform4fv(u.surface, 1, glm::value_ptr(surface));
  // Render targets hold their bottom row first; CPU textures their top row.
  gl_.Uniform1f(u.flip_v, material.texture && material.texture->IsRenderTarget() ? 1.0f : 0.0f);
  resources.BindTexture(material.texture.get(), kAlbedoUnit);
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(renderer.mesh->IndexCount()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace fm
