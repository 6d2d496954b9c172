/*
 * Draws meshes with shader programs picked by the features each draw needs, cached by feature key
 * and, apart from a few made at construction, built on first use. Begin stores a view's matrices,
 * lighting and common features and must come before that view's Draw calls. Draw adds the
 * material's features, finds the program, sends the model and material values and issues the index
 * ranges. Values shared by the whole view are sent to a program only on its first draw in that
 * view, which a view counter keeps track of.
 */
#include "platform/render/GlMeshPass.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/GlResources.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {
// Separate units let the shadow map stay bound while draws change the albedo texture.
constexpr int kAlbedoUnit = 0;
constexpr int kShadowUnit = 1;

// The result is part of the program's feature key. Fog that is off gives 0 whatever its mode, so
// it does not select extra programs.
int FogMode(const FogSettings& fog) {
  if (!fog.enabled) return 0;
  switch (fog.mode) {
    case FogSettings::Mode::Linear: return 1;
    case FogSettings::Mode::Exponential: return 2;
    default: return 3;
  }
}
}  // namespace

GlMeshPass::Variant::Variant(const GlApi& gl, ShaderLanguage language, const MeshFeatures& features,
                             std::string* error)
    : program(gl, language, BuildMeshProgram(features).View(), error) {
  const GlProgram& p = program;
  // Filled by position, so this order must match the fields of Uniforms; two swapped entries would
  // still compile.
  u = {p.Uniform("u_model"),         p.Uniform("u_normal_matrix"),     p.Uniform("u_view_projection"),
       p.Uniform("u_light_view_projection"), p.Uniform("u_albedo"), p.Uniform("u_shadow_map"),
       p.Uniform("u_color"),         p.Uniform("u_emissive"),          p.Uniform("u_flip_v"),
       p.Uniform("u_sun_direction"), p.Uniform("u_sun_color"),         p.Uniform("u_ambient"),
       p.Uniform("u_camera_position"), p.Uniform("u_fog_color"),       p.Uniform("u_fog_params"),
       p.Uniform("u_uv_offset"),     p.Uniform("u_alpha_cutoff"),      p.Uniform("u_lamp_count"),
       p.Uniform("u_lamp_position"), p.Uniform("u_lamp_direction"),    p.Uniform("u_lamp_color"),
       p.Uniform("u_lamp_cone"),     p.Uniform("u_surface"),           p.Uniform("u_green_tint"),
       p.Uniform("u_detail"),        p.Uniform("u_detail_eye")};
}

GlMeshPass::GlMeshPass(const GlApi& gl, ShaderLanguage language, std::string* error) : gl_(gl), language_(language) {
  // The extremes build now, so a driver that cannot build them fails the renderer at once.
  for (const bool per_vertex : {false, true}) {
    for (const MeshFeatures& features : {MeshFeatures{per_vertex, true, true, true, true, true, 3},
                                         MeshFeatures{.per_vertex = per_vertex}}) {
      auto variant = std::make_unique<Variant>(gl, language, features, error);
      // A program that fails here is not stored, and the remaining ones are not built.
      if (!variant->program.IsValid()) return;
      variants_.emplace(features.Key(), std::move(variant));
    }
  }
}

void GlMeshPass::Begin(const glm::mat4& view_projection, const glm::vec3& camera_position, const MeshLighting& lighting) {
  // A new number makes the view stamp of every cached program stale, so each gets the new view's
  // values on its next draw.
  ++view_;
  view_projection_ = view_projection;
  camera_position_ = camera_position;
  lighting_ = lighting;
  lighting_.lamp_count = lighting.lit ? std::clamp(lighting.lamp_count, 0, 4) : 0;
  view_features_ = MeshFeatures{};
  view_features_.per_vertex = lighting.per_vertex;
  view_features_.lit = lighting.lit;
  // All three are needed: an unlit view selects programs without shadows even if a shadow map is
  // supplied.
  view_features_.shadows = lighting.lit && lighting.shadow_map != 0 && lighting.shadow_map_size > 0;
  view_features_.fog_mode = FogMode(lighting.fog);
  surface_ = {std::clamp(lighting.surface.wetness, 0.0f, 1.0f), std::clamp(lighting.surface.snow, 0.0f, 1.0f)};
  darkness_ = std::clamp(lighting.surface.darkness, 0.0f, 1.0f);
  // Dry ground in summer needs no surface work at all.
  untouched_ = surface_ == glm::vec2(0.0f) && lighting.surface.green_tint == glm::vec3(1.0f);
  // Makes the first draw bind its program again, even if other code has switched programs since
  // the last view.
  active_ = nullptr;
}

GlMeshPass::Variant* GlMeshPass::Find(const MeshFeatures& features) {
  const std::uint32_t key = features.Key();
  auto found = variants_.find(key);
  if (found == variants_.end()) {
    std::string error;
    auto variant = std::make_unique<Variant>(gl_, language_, features, &error);
    if (!variant->program.IsValid()) Log::Error("renderer: mesh program ", key, " failed to build: ", error);
    // Failed programs are stored too, so a broken feature set is logged once and then skipped, not
    // rebuilt on every draw.
    found = variants_.emplace(key, std::move(variant)).first;
  }
  return found->second->program.IsValid() ? found->second.get() : nullptr;
}

void GlMeshPass::SetView(Variant& variant) {
  // The variant's program must already be in use, because glUniform calls write to the current
  // program.
  variant.view = view_;
  const Uniforms& u = variant.u;
  const MeshLighting& lighting = lighting_;
  gl_.UniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection_));
  gl_.UniformMatrix4fv(u.light_view_projection, 1, GL_FALSE, glm::value_ptr(lighting.light_view_projection));
  gl_.Uniform1i(u.albedo, kAlbedoUnit);
  gl_.Uniform1i(u.shadow_map, kShadowUnit);
  gl_.Uniform3fv(u.sun_direction, 1, glm::value_ptr(lighting.sun_direction));
  gl_.Uniform3fv(u.sun_color, 1, glm::value_ptr(lighting.sun_color));
  gl_.Uniform3fv(u.ambient, 1, glm::value_ptr(lighting.ambient));
  gl_.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
  gl_.BindTexture(GL_TEXTURE_2D, view_features_.shadows ? lighting.shadow_map : 0);
  gl_.Uniform3fv(u.camera_position, 1, glm::value_ptr(camera_position_));
  gl_.Uniform3fv(u.detail_eye, 1, glm::value_ptr(camera_position_));
  gl_.Uniform3fv(u.fog_color, 1, glm::value_ptr(lighting.fog.color));
  const glm::vec3 fog_params{lighting.fog.start, lighting.fog.end, lighting.fog.density};
  gl_.Uniform3fv(u.fog_params, 1, glm::value_ptr(fog_params));
  const int lamps = lighting.lamp_count;
  gl_.Uniform1i(u.lamp_count, lamps);
  if (lamps > 0) {
    gl_.Uniform3fv(u.lamp_position, lamps, glm::value_ptr(lighting.lamp_position[0]));
    gl_.Uniform3fv(u.lamp_direction, lamps, glm::value_ptr(lighting.lamp_direction[0]));
    gl_.Uniform3fv(u.lamp_color, lamps, glm::value_ptr(lighting.lamp_color[0]));
    gl_.Uniform3fv(u.lamp_cone, lamps, glm::value_ptr(lighting.lamp_cone[0]));
  }
  gl_.Uniform3fv(u.green_tint, 1, glm::value_ptr(lighting.surface.green_tint));
}

void GlMeshPass::Draw(MeshRenderer& renderer, GlResources& resources, std::span<const IndexRange> ranges) {
  // Binding the mesh comes first because the offsets in DrawRanges refer to the index buffer bound
  // with it.
  if (ranges.empty() || !resources.BindMesh(*renderer.mesh)) return;
  const Material& material = renderer.material;
  MeshFeatures features = view_features_;
  features.cutout = material.alpha_cutoff > 0.0f;
  // A cut-off needs the texture's alpha.
  features.textured = material.texture != nullptr || features.cutout;
  features.detail = material.detail > 0.0f;
  Variant* variant = Find(features);
  if (variant == nullptr) return;
  if (variant != active_) {
    variant->program.Use();
    active_ = variant;
  }
  if (variant->view != view_) SetView(*variant);
  const Uniforms& u = variant->u;
  const glm::mat4 model = renderer.GetTransform().WorldMatrix();
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: doubling x
  // halves a normal's x before it is normalised.
  const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // A mirroring scale turns the winding around; front faces must follow it.
  gl_.FrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
  gl_.UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  gl_.UniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
  gl_.Uniform4fv(u.color, 1, glm::value_ptr(material.color));
  // A night glow of 0.8 at darkness 0.5 adds 0.4 to the constant emission.
  const glm::vec3 emissive = material.emissive + material.night_glow * darkness_;
  gl_.Uniform3fv(u.emissive, 1, glm::value_ptr(emissive));
  gl_.Uniform2f(u.uv_offset, material.uv_offset.x, material.uv_offset.y);
  gl_.Uniform1f(u.alpha_cutoff, material.alpha_cutoff);
  gl_.Uniform1f(u.detail, material.detail);
  // Wetness and snow fill x and y; z switches the surface work on for this material, and w is
  // unused padding.
  const glm::vec4 surface{surface_, material.weathered && !untouched_ ? 1.0f : 0.0f, 0.0f};
  gl_.Uniform4fv(u.surface, 1, glm::value_ptr(surface));
  // Render targets hold their bottom row first; CPU textures their top row.
  gl_.Uniform1f(u.flip_v, material.texture && material.texture->IsRenderTarget() ? 1.0f : 0.0f);
  if (features.textured) resources.BindTexture(material.texture.get(), kAlbedoUnit);
  DrawRanges(ranges);
}

void GlMeshPass::DrawRanges(std::span<const IndexRange> ranges) {
  const auto offset = [](const IndexRange& range) {
    // With an index buffer bound, GL reads this pointer as a byte offset: first index 6 becomes
    // 24, at four bytes an index.
    return reinterpret_cast<const void*>(std::uintptr_t{range.first_index} * sizeof(std::uint32_t));
  };
  // One call for many ranges: the driver checks its state once rather than per range.
  if (ranges.size() > 1 && gl_.MultiDrawElements != nullptr) {
    // Clearing keeps the vectors' capacity, so later draws seldom allocate.
    range_counts_.clear();
    range_offsets_.clear();
    for (const IndexRange& range : ranges) {
      range_counts_.push_back(static_cast<GLsizei>(range.index_count));
      range_offsets_.push_back(offset(range));
    }
    gl_.MultiDrawElements(GL_TRIANGLES, range_counts_.data(), GL_UNSIGNED_INT, range_offsets_.data(),
                          static_cast<GLsizei>(ranges.size()));
    return;
  }
  // Handles a single range, or several where the combined call is absent, in the same order.
  for (const IndexRange& range : ranges) {
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.index_count), GL_UNSIGNED_INT, offset(range));
  }
}

}  // namespace fm
