#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

enum class ShadowQuality { Off, Low, Medium, High };
enum class AntiAliasing { None, Msaa2 };
/// Where the meshes' light and fog are worked out: per vertex is far cheaper on a slow device
/// and draws no shadows; per vertex with shadows still looks up the sun's shadow per pixel.
enum class MeshShading { PerPixel, PerVertexWithShadows, PerVertex };

/// One named step of the graphics quality.
struct QualityLevel {
  std::string name;
  /// Farthest distance drawn, in metres; cameras clip at the nearer of this and their own far clip.
  float draw_distance = 400.0f;
  /// How far from the camera shadows reach, in metres.
  float shadow_distance = 60.0f;
  /// Scales detail choices (particle counts, later mesh detail); 1 is the content's own detail.
  float lod_bias = 1.0f;
  ShadowQuality shadows = ShadowQuality::Medium;
  AntiAliasing anti_aliasing = AntiAliasing::None;
  /// The 3D views are drawn at this share of the window's size and stretched to it (the
  /// interface stays sharp): the cheapest way to less shading on a slow device.
  float render_scale = 1.0f;
  MeshShading shading = MeshShading::PerPixel;
  /// Views into textures (mirrors, the mini map) are drawn every this many frames; the texture
  /// shows the last one in between.
  int texture_view_interval = 1;
  /// Views into textures that allow it (mirrors) draw only this far, fading into the fog's colour,
  /// with no sky behind and no particles; 0 leaves them their own far clip. A mirror's far end is
  /// a few pixels that cost it most of its meshes.
  float texture_view_distance = 0.0f;
  /// With an interval above 1, while other views into textures (mirrors) show, views drawn in
  /// strips (a map) draw on even frames only, in half as many strips, and the others share out the
  /// odd ones, so that no frame pays for a strip and a mirror; every view still refreshes whole
  /// every `interval` frames.
  bool strip_views_take_turns = false;
};

/// The graphics quality the renderers follow: a chosen level, with single switches that can be
/// changed afterwards at run time (a settings screen). Choosing a level resets the switches.
class QualitySettings {
 public:
  QualitySettings();

  /// "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
  static const std::vector<QualityLevel>& Levels();
  /// Side of the square shadow map in texels, 0 when off.
  static int ShadowMapSize(ShadowQuality quality);

  int LevelIndex() const { return level_; }
  const std::string& LevelName() const { return Levels()[static_cast<std::size_t>(level_)].name; }
  /// Out of range or unknown names are logged and change nothing.
  bool SetLevel(int index);
  bool SetLevel(std::string_view name);

  /// The level as adjusted by the switches below.
  const QualityLevel& Current() const { return current_; }
  float DrawDistance() const { return current_.draw_distance; }
  float ShadowDistance() const { return current_.shadow_distance; }
  float LodBias() const { return current_.lod_bias; }
  ShadowQuality Shadows() const { return current_.shadows; }
  int ShadowMapSize() const { return ShadowMapSize(current_.shadows); }
  AntiAliasing GetAntiAliasing() const { return current_.anti_aliasing; }
  float RenderScale() const { return current_.render_scale; }
  MeshShading Shading() const { return current_.shading; }
  int TextureViewInterval() const { return current_.texture_view_interval; }
  float TextureViewDistance() const { return current_.texture_view_distance; }
  bool StripViewsTakeTurns() const { return current_.strip_views_take_turns && current_.texture_view_interval > 1; }
  void SetShading(MeshShading shading) { current_.shading = shading; }
  /// Clamped to 0.25..1.
  void SetRenderScale(float scale);
  /// 1 without anti-aliasing.
  int MultisampleCount() const { return current_.anti_aliasing == AntiAliasing::Msaa2 ? 2 : 1; }

  /// Non-positive or non-finite distances are logged and ignored.
  void SetDrawDistance(float metres);
  void SetShadowDistance(float metres);
  /// Off turns shadows off and keeps the resolution for when they come back; any other value
  /// turns them on at that resolution.
  void SetShadows(ShadowQuality quality);
  /// Shadows on or off, whatever the resolution.
  void SetShadowsEnabled(bool on);
  bool ShadowsEnabled() const { return shadows_on_; }
  /// The resolution shadows are drawn at when on (Low, Medium or High; Off is logged and ignored).
  /// While shadows are off it is only kept.
  void SetShadowResolution(ShadowQuality resolution);
  ShadowQuality ShadowResolution() const { return shadow_resolution_; }
  void SetAntiAliasing(AntiAliasing anti_aliasing);

 private:
  void UpdateShadows() { current_.shadows = shadows_on_ ? shadow_resolution_ : ShadowQuality::Off; }

  int level_ = 0;
  QualityLevel current_;
  bool shadows_on_ = true;
  ShadowQuality shadow_resolution_ = ShadowQuality::Medium;
};

}  // namespace fm
