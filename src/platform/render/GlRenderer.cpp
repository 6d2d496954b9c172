/*
 * Draws a whole frame: the cameras' 3D views first, then the interface over them, then the swap to
 * the screen. Views go straight to the window or into an offscreen buffer that is copied or
 * stretched to the window before the interface is drawn. Each camera prepares its light, fog and
 * shadow map, clears its rectangle, and draws meshes and then particles. The passes share one GL
 * context and rely on the depth, culling and winding state set up at the start, so a pass that
 * changes it has to restore it.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlMeshPass.h"
#include "platform/render/GlMultisampleTarget.h"
#include "platform/render/GlOverlayPass.h"
#include "platform/render/GlParticlePass.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/GlStretchPass.h"
#include "platform/render/LampPicker.h"
#include "platform/render/OverlayCover.h"
#include "platform/render/UncoveredRects.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ShadowProjection.h"
#include "platform/render/SunLight.h"
#include "platform/window/Window.h"

namespace fm {

namespace {
// Work handed over every so many draws: a software rasteriser starts on it while later draws
// are still being prepared (a GPU driver merely submits a little sooner).
constexpr int kDrawsPerFlush = 12;
}  // namespace

// The only way to get a usable renderer: one whose set-up fails is destroyed here and null is
// returned.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window) {
  auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer(window));
  if (!renderer->Init()) return nullptr;
  return renderer;
}

GlRenderer::GlRenderer(Window& window) : window_(window), gl_(std::make_unique<GlApi>()) {}

GlRenderer::~GlRenderer() = default;

// Needs the window's GL context to be current, as everything from loading the entry points on
// talks to it.
bool GlRenderer::Init() {
  std::string missing;
  if (!gl_->Load(&Window::GlProcAddress, &missing)) {
    Log::Error("renderer: the GL context lacks ", missing);
    return false;
  }
  language_ = gl_->IsEs() ? ShaderLanguage::GlslEs300 : ShaderLanguage::Glsl330;
  const auto* version = reinterpret_cast<const char*>(gl_->GetString(GL_VERSION));
  const auto* device = reinterpret_cast<const char*>(gl_->GetString(GL_RENDERER));
  Log::Info("renderer: ", version ? version : "?", " on ", device ? device : "?", ", shaders in ",
            ShaderSource::Name(language_));

  std::string error;
  resources_ = std::make_unique<GlResources>(*gl_, GpuReleaseQueue::NewContext());
  mesh_pass_ = std::make_unique<GlMeshPass>(*gl_, language_, &error);
  // Each pass is built only while the error is still empty, so the log names the first failure.
  // Passes after it stay null, which is harmless because the renderer is then discarded.
  if (error.empty()) shadow_map_ = std::make_unique<GlShadowMap>(*gl_, language_, &error);
  if (error.empty()) particle_pass_ = std::make_unique<GlParticlePass>(*gl_, language_, &error);
  if (error.empty()) overlay_pass_ = std::make_unique<GlOverlayPass>(*gl_, language_, &error);
  if (error.empty()) stretch_pass_ = std::make_unique<GlStretchPass>(*gl_, language_, &error);
  if (!error.empty()) {
    Log::Error("renderer: a shader failed to build: ", error);
    return false;
  }
  multisample_ = std::make_unique<GlMultisampleTarget>(*gl_);
  gl_->Enable(GL_DEPTH_TEST);
  // Equal depths pass, so a surface drawn again at the same depth still shows.
  gl_->DepthFunc(GL_LEQUAL);
  gl_->Enable(GL_CULL_FACE);
  gl_->CullFace(GL_BACK);
  // Our world is left-handed (x right, y up, z forward), so front faces wind clockwise on screen.
  gl_->FrontFace(GL_CW);
  return true;
}

// The same condition decides in DrawFrame whether views are drawn straight into the window; any
// scaling or multisampling brings a depth buffer of its own.
bool GlRenderer::WindowNeedsDepth(const QualitySettings& quality) {
  return quality.RenderScale() >= 1.0f && quality.MultisampleCount() <= 1;
}

glm::ivec2 GlRenderer::FrameSize() const { return window_.DrawableSize(); }

bool GlRenderer::Supports(ShaderLanguage language) const {
  if (language == language_) return true;
  // Desktop GL accepts GLSL ES 3.00 from version 4.3 on, or earlier through this extension.
  if (language == ShaderLanguage::GlslEs300) return gl_->Version() >= 43 || gl_->HasExtension("GL_ARB_ES3_compatibility");
  return false;
}

// Builds every program in turn and throws it away; the result is empty when all succeed, otherwise
// it names the first that failed.
std::string GlRenderer::CheckShaders(ShaderLanguage language) const {
  for (const ShaderProgramSource* source : ShaderSource::All()) {
    std::string error;
    GlProgram program(*gl_, language, *source, &error);
    if (!program.IsValid()) return std::string(source->name) + " (" + ShaderSource::Name(language) + "): " + error;
  }
  return {};
}

void GlRenderer::Render() {
  DrawFrame();
  if (!screenshot_path_.empty()) {
    // Read before presenting, because the back buffer's contents are undefined after a swap.
    // Clearing the path makes the request good for one frame.
    ImageFile::WritePng(screenshot_path_, ReadBackBuffer(FrameSize()));
    screenshot_path_.clear();
  }
  if (window_.NeedsFinishPerFrame()) gl_->Finish();
  window_.Present();
  EndStage(stats_.stage_ms.present);
}

// Waits for the GPU so that the time covers the work itself and not just its submission, which is
// why it does nothing unless stages are being measured. Time is added up, since several cameras
// can contribute to one stage.
void GlRenderer::EndStage(double& stage) {
  if (!measure_stages_) return;
  gl_->Finish();
  const auto now = std::chrono::steady_clock::now();
  stage += std::chrono::duration<double, std::milli>(now - stage_start_).count();
  stage_start_ = now;
}

bool GlRenderer::SaveScreenshot(const std::string& path) { return ImageFile::WritePng(path, Capture()); }

// Draws a full frame without presenting it. The frame still counts, so the frame number moves on.
RgbaImage GlRenderer::Capture() {
  DrawFrame();
  return ReadBackBuffer(FrameSize());
}

RgbaImage GlRenderer::ReadBackBuffer(glm::ivec2 size) {
  RgbaImage image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
  // A window with no area has nothing to read.
  if (image.rgba.empty()) return image;
  gl_->BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_->ReadBuffer(GL_BACK);
  gl_->PixelStorei(GL_PACK_ALIGNMENT, 4);
  // RGBA: some drivers return black for RGB reads.
  gl_->ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> swap(row);
  // GL delivers the bottom row first, so rows are swapped around the middle: with a height of 5,
  // rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
  for (int y = 0; y < size.y / 2; ++y) {
    std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // The window is opaque whatever the overlay's blending left in the alpha channel.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void GlRenderer::DrawFrame() {
  resources_->FreeReleased();
  const RenderScene& scene = RenderScene::Get();
  const glm::ivec2 size = FrameSize();
  // The count survives the reset of the other statistics, because the choice of which cameras draw
  // in a frame depends on it.
  const std::uint64_t frames = stats_.frames + 1;
  stats_ = RenderStats{};
  stats_.frames = frames;
  stage_start_ = std::chrono::steady_clock::now();

  resources_->SetTopLevelOnly(scene.quality.Shading() == MeshShading::PerVertex);
  // Per-vertex shading draws no shadows, so there is no map to make.
  shadow_map_->Resize(DrawsShadows(scene) ? scene.quality.ShadowMapSize() : 0);
  // Scaled views draw into a plain smaller buffer (a multisampled one cannot be stretched); a
  // window without depth gets its view copied from a buffer of its own.
  const glm::ivec2 view_size = ViewSize(size, scene.quality);
  // At 1920x1080 with 4 samples a full-size view keeps all 4, while a 960x540 view drops to 1.
  int samples = view_size != size ? 1 : scene.quality.MultisampleCount();
  const bool own_buffer = samples > 1 || view_size != size || !window_.HasDepthBuffer();
  bool offscreen = own_buffer && multisample_->Ensure(view_size, samples);
  // Refused samples draw without them, still into a buffer with depth when the window has none.
  if (!offscreen && samples > 1 && !window_.HasDepthBuffer()) {
    samples = 1;
    offscreen = multisample_->Ensure(view_size, 1);
  }
  // Drawing directly needs no buffers, so their memory is given back.
  if (!offscreen) multisample_->Free();
  const glm::ivec2 drawn = offscreen ? view_size : size;
  const unsigned screen = offscreen ? multisample_->Framebuffer() : 0u;
  stats_.shadow_map_size = shadow_map_->Size();
  stats_.view_samples = offscreen ? samples : 1;
  stats_.view_width = drawn.x;
  stats_.view_height = drawn.y;

  const std::vector<Camera*>& cameras = queue_.OrderCameras(scene);
  // A slow device pays for every cleared pixel; skip it when the first view clears it all anyway.
  const auto first_view = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return c->target == nullptr; });
  // The shortcut holds only if the first camera drawing to the window clears colour as well as
  // depth and its rectangle covers the whole surface; otherwise the uncovered part would keep old
  // pixels.
  const bool view_clears_all = first_view != cameras.end() && (*first_view)->clear == Camera::Clear::ColorAndDepth &&
                               (*first_view)->PixelRect(drawn) == glm::ivec4(0, 0, drawn.x, drawn.y);
  gl_->BindFramebuffer(GL_FRAMEBUFFER, screen);
  gl_->Viewport(0, 0, drawn.x, drawn.y);
  if (!view_clears_all) {
    gl_->DepthMask(GL_TRUE);
    gl_->ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  EndStage(stats_.stage_ms.views);

  for (Camera* camera : cameras) {
    if (DrawsInFrame(*camera, frames, scene)) DrawCamera(*camera, drawn, screen);
  }
  if (offscreen && multisample_->ColorTexture() != 0) {
    // 960x540 to 1920x1080 is exactly 2 on both axes and counts as a whole-number stretch;
    // 1280x720 leaves a remainder and does not. The divisors are above zero, since Ensure refuses
    // empty sizes.
    const bool whole_number_stretch = size.x % view_size.x == 0 && size.y % view_size.y == 0 &&
                                      size.x / view_size.x == size.y / view_size.y;
    // What opaque interface will paint over need not be copied first.
    const std::vector<glm::ivec4> shown =
        UncoveredRects(size, overlay_ != nullptr ? OverlayCover(*overlay_, size) : std::vector<glm::ivec4>{});
    stretch_pass_->Draw(multisample_->ColorTexture(), size, !whole_number_stretch, shown);
  } else if (offscreen) {
    multisample_->Resolve(size);
  }
  EndStage(stats_.stage_ms.resolve);

  for (const auto* emitter : scene.Emitters()) stats_.particles += static_cast<int>(emitter->ParticleCount());
  if (overlay_ != nullptr) {
    stats_.overlay_quads = static_cast<int>(overlay_->quads.size());
    // Only for a frame being measured: no frame of play needs the sum.
    if (measure_stages_) {
      for (const OverlayQuad& quad : overlay_->quads) {
        // Only the part inside the window counts: a quad from x = -10 to 30 adds 30 columns, and
        // one wholly outside adds 0.
        const glm::vec2 covered = glm::max(glm::min(quad.max, glm::vec2(size)) - glm::max(quad.min, glm::vec2(0.0f)), 0.0f);
        stats_.overlay_pixels += static_cast<double>(covered.x) * covered.y;
      }
    }
    // Drawn after the stretch and at the window's full size, so a reduced render scale doesn't
    // blur the interface.
    stats_.overlay_draws = overlay_pass_->Draw(*overlay_, size, *resources_);
  }
  EndStage(stats_.stage_ms.overlay);
}

// Draws one camera into its texture or into the given framebuffer. The shadow map comes first
// because it needs a framebuffer and viewport of its own; the view's are set only after it is
// done.
void GlRenderer::DrawCamera(Camera& camera, glm::ivec2 window_size, unsigned screen_framebuffer) {
  const RenderScene& scene = RenderScene::Get();
  Texture* target = camera.target.get();
  // Comes before the size is read, so the surface below reflects any change made to the target.
  ScaleTarget(camera, scene.quality);
  const glm::ivec2 surface = target ? glm::ivec2(target->Width(), target->Height()) : window_size;
  const glm::ivec4 whole = camera.PixelRect(surface);
  if (whole.z <= 0 || whole.w <= 0) return;
  ++stats_.cameras;
  // The rectangle and the matrix belong together: viewport, clearing and culling below all have to
  // use this pair, not the camera's whole rectangle.
  const ViewPart part = PartInFrame(camera, whole, stats_.frames, scene);
  const glm::ivec4& rect = part.rect;
  const glm::mat4& view_projection = part.view_projection;

  const Transform& eye = camera.GetTransform();
  MeshLighting lighting;
  // Decides three things further down: how near the fog closes, the colour the view is cleared to,
  // and whether particles are skipped.
  const bool hazes = DrawsShortInHaze(camera, scene.quality);
  lighting.fog = hazes ? scene.fog.FullBy(ViewDistance(camera, scene.quality)) : scene.fog;
  lighting.surface = scene.surface_weather;
  PickLamps(scene.Lamps(), eye.WorldPosition(), lighting);
  // Images in textures (the mini map, mirrors) are small and drawn without shadows anyway.
  lighting.per_vertex = scene.quality.Shading() != MeshShading::PerPixel || target != nullptr;
  if (const SunLight* sun = scene.Sun()) {
    lighting.lit = true;
    lighting.sun_direction = sun->Direction();
    lighting.sun_color = sun->color * sun->intensity;
    lighting.ambient = sun->ambient_color;
    // Cameras that draw into a texture keep the default shadow map of 0, which means no shadows.
    if (shadow_map_->Size() > 0 && target == nullptr) {
      lighting.light_view_projection =
          ShadowProjection::Compute(eye.WorldPosition(), eye.Forward(), sun->Direction(), scene.quality.ShadowDistance());
      // Culled with the light's matrix instead of the camera's, since an object outside the view
      // can still throw its shadow into it.
      const auto& casters = queue_.Collect(scene, lighting.light_view_projection, camera.culling_mask, true);
      stats_.shadow_casters += static_cast<int>(casters.size());
      shadow_map_->Render(casters, lighting.light_view_projection, *resources_);
      EndStage(stats_.stage_ms.shadows);
      lighting.shadow_map = shadow_map_->Texture();
      lighting.shadow_map_size = shadow_map_->Size();
    }
  }

  if (target != nullptr) {
    if (!resources_->BindRenderTarget(*target)) return;
  } else {
    gl_->BindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer);
  }
  gl_->Viewport(rect.x, rect.y, rect.z, rect.w);
  if (camera.clear != Camera::Clear::Nothing) {
    // A clear ignores the viewport but respects the scissor box, so without this it would wipe the
    // other cameras' parts of the surface.
    gl_->Enable(GL_SCISSOR_TEST);
    gl_->Scissor(rect.x, rect.y, rect.z, rect.w);
    gl_->DepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clear == Camera::Clear::ColorAndDepth) {
      // Where the hazy view's ground stops, the fog goes on.
      const glm::vec4 colour = hazes ? glm::vec4(lighting.fog.color, 1.0f) : camera.clear_color;
      gl_->ClearColor(colour.r, colour.g, colour.b, colour.a);
      bits |= GL_COLOR_BUFFER_BIT;
      // An opaque picture lets the overlay pass draw the texture without blending.
      if (target != nullptr) target->MarkPictureOpaque(colour.a >= 1.0f);
    }
    gl_->Clear(bits);
    // Has to follow the depth clear, which would undo it, and needs the scissor test still on, as
    // it moves the box.
    if (target == nullptr) HideUnderOverlay(surface, rect);
    gl_->Disable(GL_SCISSOR_TEST);
  }

  mesh_pass_->Begin(view_projection, eye.WorldPosition(), lighting);
  int drawn_in_view = 0;
  // Nearest first lets the depth test reject the pixels of farther meshes before they are shaded.
  for (MeshRenderer* renderer : queue_.CollectNearestFirst(scene, view_projection, camera.culling_mask, eye.WorldPosition())) {
    const std::vector<IndexRange>& ranges = DrawnRanges(camera, *renderer, view_projection, eye.WorldPosition(), scene.quality);
    if (ranges.empty()) continue;
    mesh_pass_->Draw(*renderer, *resources_, ranges);
    // Counts only renderers that had something to draw, so the hand-over comes at the 12th, the
    // 24th and so on.
    if (++drawn_in_view % kDrawsPerFlush == 0) gl_->Flush();
  }
  // Restores the winding set at start-up, whatever the mesh draws left behind.
  gl_->FrontFace(GL_CW);
  // Rain and smoke in a hazy little view are a few specks for every particle's cost.
  if (camera.draws_particles && !hazes) {
    seen_emitters_.clear();
    for (ParticleEmitter* emitter : scene.Emitters()) {
      if (camera.Draws(emitter->Owner().Layer())) seen_emitters_.push_back(emitter);
    }
    // Particles follow the meshes because they blend over the colours and test against the depth
    // left there.
    particle_pass_->Draw(seen_emitters_, view_projection, eye.Right(), eye.Up());
  }
  gl_->BindVertexArray(0);
  EndStage(target != nullptr ? stats_.stage_ms.targets : stats_.stage_ms.views);
}

// Fills the depth buffer with the nearest value wherever opaque interface will cover the view, so
// meshes there fail the depth test and cost no shading. The caller must have the scissor test on
// and depth writes enabled.
void GlRenderer::HideUnderOverlay(glm::ivec2 surface, const glm::ivec4& rect) {
  if (overlay_ == nullptr) return;
  cover_ = OverlayCover(*overlay_, surface);
  if (cover_.empty()) return;
  gl_->ClearDepth(0.0);
  for (const glm::ivec4& hidden : cover_) {
    // Overlap of the cover and the view's rectangle: a cover from x = 100 to 400 over a view from
    // 0 to 320 leaves 100 to 320, so 220 columns.
    const glm::ivec2 low = glm::max(glm::ivec2(hidden.x, hidden.y), glm::ivec2(rect.x, rect.y));
    const glm::ivec2 high = glm::min(glm::ivec2(hidden.x + hidden.z, hidden.y + hidden.w), glm::ivec2(rect.x + rect.z, rect.y + rect.w));
    // No overlap gives a zero or negative extent, and GL rejects a negative scissor size.
    if (high.x <= low.x || high.y <= low.y) continue;
    gl_->Scissor(low.x, low.y, high.x - low.x, high.y - low.y);
    gl_->Clear(GL_DEPTH_BUFFER_BIT);
    stats_.hidden_view_pixels += (high.x - low.x) * (high.y - low.y);
  }
  // Back to the farthest value; otherwise the next ordinary depth clear would hide everything
  // drawn after it.
  gl_->ClearDepth(1.0);
}

}  // namespace fm
