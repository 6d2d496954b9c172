#pragma once

#include <vector>

#include "platform/render/FogSettings.h"
#include "platform/render/QualitySettings.h"

namespace fm {

class Camera;
class LampLight;
class MeshRenderer;
class ParticleEmitter;
class SunLight;

/// What the renderers draw: the render components join these lists while they are enabled, and
/// the scene-wide settings (fog, quality) live beside them. One per process, so components can
/// join whether or not a renderer exists yet; game code changes fog and quality here.
class RenderScene {
 public:
  static RenderScene& Get();

  void Add(MeshRenderer& renderer) { Join(mesh_renderers_, &renderer); }
  void Remove(MeshRenderer& renderer) { Leave(mesh_renderers_, &renderer); }
  void Add(Camera& camera) { Join(cameras_, &camera); }
  void Remove(Camera& camera) { Leave(cameras_, &camera); }
  void Add(SunLight& sun) { Join(suns_, &sun); }
  void Remove(SunLight& sun) { Leave(suns_, &sun); }
  void Add(ParticleEmitter& emitter) { Join(emitters_, &emitter); }
  void Remove(ParticleEmitter& emitter) { Leave(emitters_, &emitter); }
  void Add(LampLight& lamp) { Join(lamps_, &lamp); }
  void Remove(LampLight& lamp) { Leave(lamps_, &lamp); }

  /// In the order they were enabled.
  const std::vector<MeshRenderer*>& MeshRenderers() const { return mesh_renderers_; }
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<ParticleEmitter*>& Emitters() const { return emitters_; }
  const std::vector<LampLight*>& Lamps() const { return lamps_; }
  /// The sun that lights the scene: the first one enabled; null leaves the scene unlit.
  SunLight* Sun() const { return suns_.empty() ? nullptr : suns_.front(); }

  FogSettings fog;
  /// Rain and snow on the surfaces that face up, and the season's tint of green things.
  SurfaceWeather surface_weather;
  QualitySettings quality;

 private:
  template <class T>
  static void Join(std::vector<T*>& list, T* item) {
    for (T* present : list) {
      if (present == item) return;
    }
    list.push_back(item);
  }
  template <class T>
  static void Leave(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }

  std::vector<MeshRenderer*> mesh_renderers_;
  std::vector<Camera*> cameras_;
  std::vector<SunLight*> suns_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<LampLight*> lamps_;
};

}  // namespace fm
