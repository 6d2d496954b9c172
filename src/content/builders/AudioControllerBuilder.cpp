/*
 * Assembles the AudioController object with two child audio sources and hands it clips looked up
 * by name in the shared ProceduralClips library, so the names here must match those the library
 * knows.
 */
#include "content/builders/AudioControllerBuilder.h"

#include "game/menu/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"

namespace fm {

AudioController& BuildAudioController(Engine& engine) {
  const ProceduralClips& clips = ProceduralClips::Shared();
  GameObject& object = engine.CreateObject("AudioController");
  auto& controller = object.AddComponent<AudioController>();
  controller.SFX_AudioSource = &object.CreateChild("SFX_AudioSource").AddComponent<AudioSource>();
  // The click source gets its clip up front, while the SFX source above is left without one; the
  // remaining clips are stored on the controller.
  AudioSource& click = object.CreateChild("BtnClick_AudioSource").AddComponent<AudioSource>();
  click.clip = clips.Get("BtnClick");
  controller.BtnClick_AudioSource = &click;
  controller.TrailerAttachClip = clips.Get("TrailerAttach");
  controller.AchievementClip = clips.Get("Achievement");
  controller.ErrorClip = clips.Get("Error");
  controller.TransitionClip = clips.Get("Transition");
  controller.AlertClip = clips.Get("Alert");
  return controller;
}

}  // namespace fm
