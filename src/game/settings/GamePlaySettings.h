#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Button;
class FloatKey;
class StringKey;
class Slider;
class Text;
struct OptionRow;

/// The menu's settings screen: six tabs, the graphics, shadows, anti-aliasing, camera distance,
/// effects and control side rows with their arrows, the graphics presets, the steering kind, the
/// three volumes in decibels and the reset. Every choice is stored at once and applied where the
/// menu can apply it (the engine's quality, the kit's steering kind, the mixer); the drive reads
/// the rest when it starts.
class GamePlaySettings final : public Component {
 public:
  static constexpr glm::vec4 kChosen{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kChosenSide{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kOther{1.0f, 1.0f, 1.0f, 1.0f};

  Ref<GameObject> DisplaySec, ControlSec, SoundSec, PrivacySec, AboutUsSec, ResetSec;
  Ref<Button> DisplaySecBtn, ControlSecBtn, SoundSecBtn, PrivacySecBtn, AboutUsSecBtn, ResetSecBtn;
  /// Each row: its value text, the parent of its images "Option (1)", "Option (2)", ..., and the
  /// current index from 1.
  Ref<Text> GraphicsStateText;
  Ref<GameObject> GraphicsBg;
  int CurrentGraphics = 1;
  Ref<Text> ShadowsStateText;
  Ref<GameObject> ShadowsBg;
  int CurrentShadows = 1;
  Ref<Text> AntiAliasingStateText;
  Ref<GameObject> AntiAliasingBg;
  int CurrentAntiAliasing = 1;
  Ref<Text> CameraFarText;
  Ref<GameObject> CameraFarBg;
  int CurrentCameraFar = 1;
  Ref<Text> EffectsText;
  Ref<GameObject> EffectsBg;
  int CurrentEffects = 1;
  Ref<Text> ControlSideText;
  Ref<GameObject> ControlSideBg;
  int CurrentControlSide = 1;
  Ref<Button> ArrowsBtn, SteeringBtn, TiltBtn;
  /// Per steering kind a preview with the children "Left" and "Right".
  Ref<GameObject> ArrowsSidesHolder, SteeringSidesHolder, TiltSidesHolder;
  /// Groups whose mixer carries "MasterEx", "MusicEx" and "SfxEx".
  AudioGroup MasterAMG = AudioGroup::Master;
  AudioGroup MusicAMG = AudioGroup::Music;
  AudioGroup SfxAMG = AudioGroup::Sfx;
  Ref<Slider> MasterVolumeSlider, MusicVolumeSlider, SfxVolumeSlider;
  /// Beside each slider, its level in decibels.
  Ref<Text> MasterVolumeText, MusicVolumeText, SfxVolumeText;

  /// "Display", "Control", "Sound", "Privacy", "AboutUs" or "Reset"; another name changes no tab.
  void OpenSettingSec(std::string_view secname);
  void SetSections(bool isdisplay, bool iscontrol, bool issound, bool isprivacy, bool isaboutus, bool isreset);

  /// -1 left arrow, +1 right arrow, 0 applies the current value again. The rows wrap.
  void ChangeGraphics(int LeftOrRight);
  void ChangeShadows(int LeftOrRight);
  void ChangeAntiAliasing(int LeftOrRight);
  void ChangeCameraFar(int LeftOrRight);
  void ChangeEffects(int LeftOrRight);
  void ChangeControlSide(int LeftOrRight);

  /// One colour per option image of the row, in image order.
  void ChangeGraphicsColor(const std::vector<glm::vec4>& colours);
  void ChangeShadowsColor(const std::vector<glm::vec4>& colours);
  void ChangeAntiAliasingColor(const std::vector<glm::vec4>& colours);
  void ChangeCameraFarColor(const std::vector<glm::vec4>& colours);
  void ChangeEffectsColor(const std::vector<glm::vec4>& colours);
  void ChangeControlSideColor(const std::vector<glm::vec4>& colours);

  void SetControlSides();
  /// "Arrows", "Steering" or "Tilt"; another string only clicks.
  void SetVehicleControl(std::string_view control);
  void SetControlBtns(bool arrows, bool steering, bool tilt);
  /// Levels in decibels, handed to the mixer unchanged.
  void MasterVolume(float masterVolume);
  void MusicVolume(float musicVolume);
  void SfxVolume(float sfxVolume);

  /// A named preset selects its quality level and writes its details; then the screen refreshes.
  void SetGraphicsProfile();
  /// Refreshes every row from the stored values and re-applies the cheap settings (steering
  /// kind, volumes); leaves the engine's quality alone.
  void SetSettings();
  void ResetSettings();

 private:
  struct Row {
    const OptionRow& options;
    Ref<Text>& text;
    Ref<GameObject>& background;
    int& current;
    glm::vec4 chosen;
  };
  Row GraphicsRow();
  Row ShadowsRow();
  Row AntiAliasingRow();
  Row CameraFarRow();
  Row EffectsRow();
  Row ControlSideRow();

  /// Moves the row's index and stores its value; the value stored.
  std::string StepRow(Row row, int LeftOrRight);
  /// Text, index and highlight from the stored value; false (logged once) for a value outside
  /// the row or of the wrong type, which leaves the row as it was.
  bool ShowStored(Row row);
  void ShowIndex(Row row);
  /// The stored string (the default while missing), or none (logged once) when the key holds
  /// another type.
  std::optional<std::string> StoredString(const StringKey& key);
  void SetVolume(const Ref<Slider>& slider, const Ref<Text>& readout, const char* parameter, const FloatKey& key,
                 float level);
  void WarnOnce(const std::string& key, const std::string& why);
  void Click() const;

  std::set<std::string> warned_;
};

}  // namespace fm
