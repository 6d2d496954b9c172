#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/ImageFile.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderSource.h"

namespace fm {

class Window;
struct GlApi;
class GlMeshPass;
class GlMultisampleTarget;
class GlOverlayPass;
class GlParticlePass;
class GlResources;
class GlShadowMap;
class GlStretchPass;
class ParticleEmitter;

/// Draws the RenderScene into a window with OpenGL 3.3 core (or ES 3.0): shadow map from the
/// sun, each camera into its viewport or render target, particles, the resolve of the
/// multisampled image, the overlay; then presents in Render().
class GlRenderer : public Renderer {
 public:
  /// Null (with a log line) when the window's context lacks what the renderer needs.
  static std::unique_ptr<GlRenderer> Create(Window& window);
  /// Whether a window opened for `quality` should have a depth buffer: only when its views draw
  /// straight into it. Without one the stretched view of a low level reaches a software
  /// rasteriser's window by its fast copy; any level still draws right either way.
  static bool WindowNeedsDepth(const QualitySettings& quality);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  glm::ivec2 FrameSize() const override;
  void Render() override;
  void RequestScreenshot(std::string path) override { screenshot_path_ = std::move(path); }
  /// Draws the current scene now (without presenting) and saves it.
  bool SaveScreenshot(const std::string& path) override;
  /// Draws the current scene now (without presenting) and reads it back, rows top to bottom.
  RgbaImage Capture();

  /// Times each stage of the following frames into LastFrame().stage_ms, waiting for the GPU
  /// after each; for benchmarks, since the waits cost a little.
  void MeasureStages(bool on) { measure_stages_ = on; }

  /// The dialect this context runs.
  ShaderLanguage Language() const { return language_; }
  /// Whether this context compiles `language` (desktop GL takes ES 3.00 with ARB_ES3_compatibility).
  bool Supports(ShaderLanguage language) const;
  /// Compiles and links every shader in `language`; empty when all succeed, else what failed.
  std::string CheckShaders(ShaderLanguage language) const;

 private:
  explicit GlRenderer(Window& window);
  bool Init();
  void DrawFrame();
  void DrawCamera(Camera& camera, glm::ivec2 window_size, unsigned screen_framebuffer);
  /// Puts the near plane's depth under the interface's opaque quads within `rect` of a window
  /// view `surface` pixels large: nothing drawn there could show, so nothing is shaded.
  void HideUnderOverlay(glm::ivec2 surface, const glm::ivec4& rect);
  RgbaImage ReadBackBuffer(glm::ivec2 size);
  /// When measuring, waits for the GPU and adds the time since the last stage ended to `stage`.
  void EndStage(double& stage);

  Window& window_;
  std::unique_ptr<GlApi> gl_;
  ShaderLanguage language_ = ShaderLanguage::Glsl330;
  std::unique_ptr<GlResources> resources_;
  std::unique_ptr<GlMeshPass> mesh_pass_;
  std::unique_ptr<GlShadowMap> shadow_map_;
  std::unique_ptr<GlParticlePass> particle_pass_;
  std::unique_ptr<GlOverlayPass> overlay_pass_;
  std::unique_ptr<GlStretchPass> stretch_pass_;
  std::unique_ptr<GlMultisampleTarget> multisample_;
  /// The emitters on the layers the camera being drawn shows.
  std::vector<ParticleEmitter*> seen_emitters_;
  std::vector<glm::ivec4> cover_;
  std::string screenshot_path_;
  bool measure_stages_ = false;
  std::chrono::steady_clock::time_point stage_start_;
};

}  // namespace fm
