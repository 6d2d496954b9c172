#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioGroup.h"
#include "platform/core/Component.h"

namespace fm {

class AudioClip;
class AudioSource;

/// The one sound-effect player every screen calls by sound name. Process-wide; it applies the
/// stored mixer levels when it starts.
class AudioController : public Component {
 public:
  /// The live controller; a bare one (no sources or clips, plays nothing) when none exists.
  static AudioController& Instance();

  /// Groups whose mixer carries "MasterEx", "MusicEx" and "SfxEx".
  AudioGroup MasterAMG = AudioGroup::Master;
  AudioGroup MusicAMG = AudioGroup::Music;
  AudioGroup SfxAMG = AudioGroup::Sfx;
  /// Plays every effect sound but the click.
  AudioSource* SFX_AudioSource = nullptr;
  /// Plays the button click with its own clip.
  AudioSource* BtnClick_AudioSource = nullptr;
  std::shared_ptr<const AudioClip> TrailerAttachClip;
  std::shared_ptr<const AudioClip> AchievementClip;
  std::shared_ptr<const AudioClip> ErrorClip;
  std::shared_ptr<const AudioClip> TransitionClip;
  std::shared_ptr<const AudioClip> AlertClip;

  /// "BtnClick", "Transition", "Achievement", "Error", "TrailerAttach" or "Alert". Any name first
  /// cuts a running effect sound short; only one effect sound plays at a time.
  void PlaySFX(std::string_view SfxName);
  /// The click alone, leaving the effect source be.
  void PlayButtonClick();

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace fm
