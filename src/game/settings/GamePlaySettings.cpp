/*
 * Drives the settings screen from the preference store. An arrow press moves a row's index in
 * StepRow() and stores the value found there; a change to shadows, anti-aliasing or camera
 * distance also turns the preset into "Custom". SetGraphicsProfile() goes the other way and writes
 * a preset's details into the store and the indices. Both paths end in SetSettings(), which reads
 * the stored values back and redraws the rows, so index and store must stay in step.
 */
#include "game/settings/GamePlaySettings.h"

#include <cmath>

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "game/settings/EngineGraphics.h"
#include "game/settings/SettingsOptions.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ChoiceMarks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleKitSettings.h"

namespace fm {

namespace {

QualitySettings& Quality() { return RenderScene::Get().quality; }

// Options are looked up by name and count from 1: colours[0] goes to "Option (1)". Missing
// children are skipped, so a row may have fewer images than colours.
void Colour(const Ref<GameObject>& background, const std::vector<glm::vec4>& colours) {
  GameObject* parent = background.Get();
  if (parent == nullptr) return;
  for (std::size_t n = 0; n < colours.size(); ++n) {
    GameObject* option = parent->FindChild("Option (" + std::to_string(n + 1) + ")");
    if (option == nullptr) continue;
    if (auto* image = option->GetComponent<Image>()) image->color = colours[n];
  }
}

// The open tab's button is disabled, so it cannot be pressed again while its section is shown.
void ShowTab(const Ref<GameObject>& section, const Ref<Button>& button, bool chosen) {
  if (Button* b = button.Get()) b->SetInteractable(!chosen);
  SetShown(section, chosen);
}

}  // namespace

// A Row is built anew for each call. It refers to this component's members, so a Row passed by
// value still changes CurrentGraphics itself.
GamePlaySettings::Row GamePlaySettings::GraphicsRow() {
  return {options::Graphics(), GraphicsStateText, GraphicsBg, CurrentGraphics, kChosen};
}
GamePlaySettings::Row GamePlaySettings::ShadowsRow() {
  return {options::Shadows(), ShadowsStateText, ShadowsBg, CurrentShadows, kChosen};
}
GamePlaySettings::Row GamePlaySettings::AntiAliasingRow() {
  return {options::AntiAliasing(), AntiAliasingStateText, AntiAliasingBg, CurrentAntiAliasing, kChosen};
}
GamePlaySettings::Row GamePlaySettings::CameraFarRow() {
  return {options::CameraFar(), CameraFarText, CameraFarBg, CurrentCameraFar, kChosen};
}
GamePlaySettings::Row GamePlaySettings::EffectsRow() {
  return {options::Effects(), EffectsText, EffectsBg, CurrentEffects, kChosen};
}
// Marks its choice with kChosenSide (red) where the other rows use kChosen (green).
GamePlaySettings::Row GamePlaySettings::ControlSideRow() {
  return {options::ControlSide(), ControlSideText, ControlSideBg, CurrentControlSide, kChosenSide};
}

void GamePlaySettings::Click() const { AudioController::Instance().PlaySFX("BtnClick"); }

void GamePlaySettings::WarnOnce(const std::string& key, const std::string& why) {
  // insert() reports false for a key already in the set. The key alone counts, so a second,
  // different problem with the same key stays silent.
  if (!warned_.insert(key).second) return;
  Log::Warning("settings: ", why);
}

std::optional<std::string> GamePlaySettings::StoredString(const StringKey& string_key) {
  const std::string& key = string_key.Key();
  // A missing key yields the default without writing it to the store.
  if (!Prefs::HasKey(key)) return string_key.Default();
  if (Prefs::Holds<std::string>(key)) return Prefs::GetString(key);
  WarnOnce(key, "\"" + key + "\" holds a value that is not text; its row is left as it was");
  return std::nullopt;
}

// --- tabs ---------------------------------------------------------------------------------------

void GamePlaySettings::OpenSettingSec(std::string_view secname) {
  AudioController::Instance().PlaySFX("Transition");
  // The order must match the parameters of SetSections(): "Sound" sets chosen[2], which arrives
  // there as issound.
  static constexpr std::string_view kTabs[] = {"Display", "Control", "Sound", "Privacy", "AboutUs", "Reset"};
  bool known = false;
  bool chosen[6] = {};
  for (std::size_t n = 0; n < 6; ++n) {
    chosen[n] = kTabs[n] == secname;
    known = known || chosen[n];
  }
  if (known) SetSections(chosen[0], chosen[1], chosen[2], chosen[3], chosen[4], chosen[5]);
}

void GamePlaySettings::SetSections(bool isdisplay, bool iscontrol, bool issound, bool isprivacy, bool isaboutus,
                                   bool isreset) {
  ShowTab(DisplaySec, DisplaySecBtn, isdisplay);
  ShowTab(ControlSec, ControlSecBtn, iscontrol);
  ShowTab(SoundSec, SoundSecBtn, issound);
  ShowTab(PrivacySec, PrivacySecBtn, isprivacy);
  ShowTab(AboutUsSec, AboutUsSecBtn, isaboutus);
  ShowTab(ResetSec, ResetSecBtn, isreset);
}

// --- rows ---------------------------------------------------------------------------------------

std::string GamePlaySettings::StepRow(Row row, int LeftOrRight) {
  Click();
  row.current = row.options.Step(row.current, LeftOrRight);
  // An index from a scene outside the row is pulled back into it by the step above.
  const std::string& value = row.options.values[static_cast<std::size_t>(row.current - 1)];
  // Stored in the spelling of the row's values, not as the text shown: "Low", not "LOW".
  row.options.key.Set(value);
  return value;
}

// Needs an index from 1 to the number of texts; the callers get it from StepRow() or IndexOf().
void GamePlaySettings::ShowIndex(Row row) {
  if (Text* text = row.text.Get()) text->SetText(row.options.texts[static_cast<std::size_t>(row.current - 1)]);
  std::vector<glm::vec4> colours(static_cast<std::size_t>(row.options.images), kOther);
  // An index past the last image leaves the row without a highlight.
  if (row.current <= row.options.images) colours[static_cast<std::size_t>(row.current - 1)] = row.chosen;
  Colour(row.background, colours);
}

bool GamePlaySettings::ShowStored(Row row) {
  const std::string& key = row.options.key.Key();
  const std::optional<std::string> stored = StoredString(row.options.key);
  if (!stored) return false;
  const std::optional<int> index = row.options.IndexOf(*stored);
  if (!index) {
    WarnOnce(key, "\"" + key + "\" holds \"" + *stored + "\", which is not one of its choices; its row is left as it was");
    return false;
  }
  // Nothing was touched up to here, so a failed read keeps the old index, text and colours.
  row.current = *index;
  ShowIndex(row);
  return true;
}

// Stored first, because SetGraphicsProfile() reads the choice back from the store. From "Low", +1
// stores "Medium", which then brings level 2, shadows "Low" and distance "400m".
void GamePlaySettings::ChangeGraphics(int LeftOrRight) {
  StepRow(GraphicsRow(), LeftOrRight);
  SetGraphicsProfile();
}

void GamePlaySettings::ChangeShadows(int LeftOrRight) {
  engine_graphics::ApplyShadows(Quality(), StepRow(ShadowsRow(), LeftOrRight));
  // Zero comes from SetGraphicsProfile() while it applies a preset. Going on would store "Custom"
  // over that preset and call SetGraphicsProfile() again from inside itself.
  if (LeftOrRight == 0) return;
  // "Custom" is no preset, so the call below changes no details and just refreshes the screen.
  pref::Graphics.Set("Custom");
  SetGraphicsProfile();
}

void GamePlaySettings::ChangeAntiAliasing(int LeftOrRight) {
  engine_graphics::ApplyAntiAliasing(Quality(), StepRow(AntiAliasingRow(), LeftOrRight));
  if (LeftOrRight == 0) return;
  pref::Graphics.Set("Custom");
  SetGraphicsProfile();
}

void GamePlaySettings::ChangeCameraFar(int LeftOrRight) {
  // The vehicle camera reads the stored distance when a drive starts.
  StepRow(CameraFarRow(), LeftOrRight);
  if (LeftOrRight == 0) return;
  pref::Graphics.Set("Custom");
  SetGraphicsProfile();
}

void GamePlaySettings::ChangeEffects(int LeftOrRight) {
  // Shown anew at the next refresh of the whole screen.
  StepRow(EffectsRow(), LeftOrRight);
}

void GamePlaySettings::ChangeControlSide(int LeftOrRight) {
  StepRow(ControlSideRow(), LeftOrRight);
  // No SetSettings() call follows for this row, so it redraws itself from the new index.
  ShowIndex(ControlSideRow());
  SetControlSides();
}

void GamePlaySettings::ChangeGraphicsColor(const std::vector<glm::vec4>& colours) { Colour(GraphicsBg, colours); }
void GamePlaySettings::ChangeShadowsColor(const std::vector<glm::vec4>& colours) { Colour(ShadowsBg, colours); }
void GamePlaySettings::ChangeAntiAliasingColor(const std::vector<glm::vec4>& colours) {
  Colour(AntiAliasingBg, colours);
}
void GamePlaySettings::ChangeCameraFarColor(const std::vector<glm::vec4>& colours) { Colour(CameraFarBg, colours); }
void GamePlaySettings::ChangeEffectsColor(const std::vector<glm::vec4>& colours) { Colour(EffectsBg, colours); }
void GamePlaySettings::ChangeControlSideColor(const std::vector<glm::vec4>& colours) {
  Colour(ControlSideBg, colours);
}

// --- controls -----------------------------------------------------------------------------------

void GamePlaySettings::SetControlSides() {
  // A stored value other than "Left" gives false here, which stands for the right side.
  const bool left = pref::ControlSide.Is("Left");
  ShowSide(ArrowsSidesHolder, left);
  ShowSide(SteeringSidesHolder, left);
  ShowSide(TiltSidesHolder, left);
}

void GamePlaySettings::SetVehicleControl(std::string_view control) {
  Click();
  if (control == "Arrows") {
    SetControlBtns(true, false, false);
    VehicleKitSettings::SetControllerType(MobileController::TouchScreen);
  } else if (control == "Steering") {
    SetControlBtns(false, true, false);
    VehicleKitSettings::SetControllerType(MobileController::SteeringWheel);
  } else if (control == "Tilt") {
    SetControlBtns(false, false, true);
    VehicleKitSettings::SetControllerType(MobileController::Gyro);
  } else {
    return;
  }
  // The choice is stored as made; whether there is a motion sensor is looked at by
  // drive_settings::KindFor() when a drive starts.
  pref::SteeringControl.Set(control);
}

void GamePlaySettings::SetControlBtns(bool arrows, bool steering, bool tilt) {
  MarkChosen(ArrowsBtn, arrows);
  MarkChosen(SteeringBtn, steering);
  MarkChosen(TiltBtn, tilt);
}

// --- sound --------------------------------------------------------------------------------------

void GamePlaySettings::SetVolume(const Ref<Slider>& slider, const Ref<Text>& readout, const char* parameter,
                                 const FloatKey& key, float level) {
  // The slider's own listener brought us here when the player moved it; no second call back.
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(level);
  if (Text* text = readout.Get()) text->SetText(DecibelText(level));
  // Without an audio module the level is still shown and stored.
  if (AudioModule* audio = AudioModule::CurrentOrNull()) audio->Mixer().SetFloat(parameter, level);
  key.Set(level);
}

void GamePlaySettings::MasterVolume(float masterVolume) {
  SetVolume(MasterVolumeSlider, MasterVolumeText, "MasterEx", pref::MasterVolume, masterVolume);
}
void GamePlaySettings::MusicVolume(float musicVolume) {
  SetVolume(MusicVolumeSlider, MusicVolumeText, "MusicEx", pref::MusicVolume, musicVolume);
}
void GamePlaySettings::SfxVolume(float sfxVolume) {
  SetVolume(SfxVolumeSlider, SfxVolumeText, "SfxEx", pref::SfxVolume, sfxVolume);
}

// --- the whole screen ---------------------------------------------------------------------------

void GamePlaySettings::SetGraphicsProfile() {
  const std::optional<std::string> graphics = StoredString(pref::Graphics);
  // Null for "Custom", for an unknown name and for a value of another type; the details then stay
  // as stored.
  const GraphicsPreset* preset = graphics ? FindGraphicsPreset(*graphics) : nullptr;
  if (preset != nullptr) {
    // Selected before ChangeShadows(0) and ChangeAntiAliasing(0), so that the preset's shadows and
    // samples are laid over the level's own.
    engine_graphics::SelectQualityLevel(Quality(), preset->quality_level);
    pref::Shadows.Set(preset->shadows);
    pref::AntiAliasing.Set(preset->anti_aliasing);
    pref::CameraFar.Set(preset->camera_far);
    pref::Effects.Set(preset->effects);
    pref::TextureQuality.Set(preset->texture_quality);
    // The indices must be set before the calls with 0: those store the value at the current index,
    // so an old index would overwrite the preset detail just written. IndexOf() is dereferenced
    // unchecked, which requires these preset details to be values of their rows.
    CurrentShadows = *options::Shadows().IndexOf(preset->shadows);
    CurrentAntiAliasing = *options::AntiAliasing().IndexOf(preset->anti_aliasing);
    CurrentCameraFar = *options::CameraFar().IndexOf(preset->camera_far);
    ChangeShadows(0);
    ChangeAntiAliasing(0);
    ChangeCameraFar(0);
  }
  SetSettings();
}

void GamePlaySettings::SetSettings() {
  ShowStored(GraphicsRow());
  ShowStored(ShadowsRow());
  ShowStored(AntiAliasingRow());
  ShowStored(CameraFarRow());
  ShowStored(EffectsRow());
  ShowStored(ControlSideRow());
  SetControlSides();

  const std::optional<std::string> steering = StoredString(pref::SteeringControl);
  if (steering && (*steering == "Arrows" || *steering == "Steering" || *steering == "Tilt")) {
    // The same kinds as in SetVehicleControl(), but without the click and without storing the
    // choice again.
    VehicleKitSettings::SetControllerType(*steering == "Arrows"     ? MobileController::TouchScreen
                                          : *steering == "Steering" ? MobileController::SteeringWheel
                                                                    : MobileController::Gyro);
    SetControlBtns(*steering == "Arrows", *steering == "Steering", *steering == "Tilt");
  } else if (steering) {
    WarnOnce(pref::SteeringControl.Key(), "\"SteeringControl\" holds \"" + *steering +
                                              "\", which is not a steering kind; the buttons are left as they were");
  }

  // Pairs a stored key with the method that applies it, so the three volumes share one check.
  struct Volume {
    const FloatKey& key;
    void (GamePlaySettings::*apply)(float);
  };
  for (const Volume& volume : {Volume{pref::MasterVolume, &GamePlaySettings::MasterVolume},
                               Volume{pref::MusicVolume, &GamePlaySettings::MusicVolume},
                               Volume{pref::SfxVolume, &GamePlaySettings::SfxVolume}}) {
    const std::string& key = volume.key.Key();
    // NaN stands for a key that holds no float, so one isfinite() test also catches a stored NaN
    // or infinity. HasKey() then separates a bad value, which is warned about, from a missing one,
    // which takes the default; SetVolume() stores that default as well.
    const float level = Prefs::Holds<float>(key) ? Prefs::GetFloat(key) : std::nanf("");
    if (std::isfinite(level)) {
      (this->*volume.apply)(level);
    } else if (Prefs::HasKey(key)) {
      WarnOnce(key, "\"" + key + "\" holds no level in decibels; its slider and the mixer are left as they were");
    } else {
      (this->*volume.apply)(volume.key.Default());
    }
  }
}

void GamePlaySettings::ResetSettings() {
  GameController::Instance().ResetSettings();
  // Runs after the reset, because it shows what the store holds by then.
  SetSettings();
}

}  // namespace fm
