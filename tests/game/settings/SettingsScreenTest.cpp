/*
 * Works the settings screen through its presets, option rows, steering, volumes, tabs, key
 * bindings and layout. A change is followed to the places that must agree: the stored preference,
 * the engine side (quality, mixer, vehicle kit or input bindings), the row's text and its tinted
 * option. Some tests call GamePlaySettings directly; others press named objects and run a frame so
 * that the press is handled. A preference written past the screen shows after SetSettings() or
 * SetGraphicsProfile(). The starting point is the first-run state: Low graphics, left side, arrows
 * and music at -15 dB.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"
#include "game/settings/GamePlaySettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputNames.h"
#include "platform/render/RenderScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// The menu with its real settings screen, past its loading panel.
class SettingsScreenTest : public MenuFixture {
 protected:
  // The quality is replaced before the load because the scene is shared between tests. The 1.1
  // seconds take the menu past its loading panel, by which time the stored preset has been
  // applied.
  SettingsScreenTest() {
    RenderScene::Get().quality = QualitySettings{};
    LoadMenu();
    game.RunSeconds(1.1);
  }
  ~SettingsScreenTest() override { RenderScene::Get().quality = QualitySettings{}; }

  GamePlaySettings& Settings() {
    GamePlaySettings* settings = Named("SettingsPanel")->GetComponent<GamePlaySettings>();
    EXPECT_NE(settings, nullptr);
    return *settings;
  }
  static QualitySettings& Quality() { return RenderScene::Get().quality; }

  /// Which option image of the row is tinted `chosen` (1-based); 0 when none, -1 when several.
  int Tinted(std::string_view background, glm::vec4 chosen) {
    GameObject* strip = Named(background);
    int found = 0;
    // A child without an Image is skipped but still counted, so the result is the position in the
    // strip: child 2 alone tinted gives 3. A second match turns the result into -1, and it stays
    // there. An image in neither colour is reported as a failure, and a missing strip gives 0.
    for (std::size_t n = 0; strip != nullptr && n < strip->ChildCount(); ++n) {
      const Image* image = strip->Child(n).GetComponent<Image>();
      if (image == nullptr) continue;
      if (image->color == chosen) {
        found = found == 0 ? static_cast<int>(n) + 1 : -1;
      } else {
        EXPECT_EQ(image->color, GamePlaySettings::kOther) << background << " option " << n + 1;
      }
    }
    return found;
  }
  int Green(std::string_view background) { return Tinted(background, GamePlaySettings::kChosen); }

  // Counts lines, not occurrences, so a line that names the key twice adds one. Callers include
  // the quotes in `what`, so that a longer name containing the key does not match.
  static std::size_t Mentions(const LogCapture& log, std::string_view what) {
    std::size_t count = 0;
    for (const std::string& line : log.Lines()) count += line.find(what) != std::string::npos ? 1 : 0;
    return count;
  }

  float Mixer(const char* parameter) {
    // 1.0 is none of the levels expected below, so a parameter the mixer does not fill in fails
    // the caller's comparison too.
    float level = 1.0f;
    EXPECT_TRUE(game.Audio().Mixer().GetFloat(parameter, level));
    return level;
  }
};

TEST_F(SettingsScreenTest, EachPresetStoresItsDetailsSelectsItsLevelAndHighlightsItsOptions) {
  struct Case {
    const char* preset;
    int level;
    bool shadows_on;
    // Compared only when shadows are on, so the value in the Low row is not checked.
    ShadowQuality resolution;
    int samples;
    const char* shadows;
    const char* anti_aliasing;
    const char* far;
    const char* effects;
    const char* texture;
    // Positions as Green() returns them, from 1. Medium, for example, expects the second preset
    // and the second shadow option, but the first one for samples and distance.
    int graphics_option, shadows_option, samples_option, far_option;
    const char* graphics_text;
    const char* shadows_text;
  };
  const Case cases[] = {
      {"Low", 0, false, ShadowQuality::Low, 1, "Off", "Off", "400m", "Off", "Half", 1, 1, 1, 1, "LOW", "OFF"},
      {"Medium", 2, true, ShadowQuality::Low, 1, "Low", "Off", "400m", "Off", "Full", 2, 2, 1, 1, "MEDIUM", "LOW"},
      {"High", 3, true, ShadowQuality::Medium, 1, "Medium", "Off", "600m", "Off", "Full", 3, 3, 1, 2, "HIGH", "MEDIUM"},
      {"Special", 5, true, ShadowQuality::High, 2, "High", "2X", "800m", "On", "Full", 4, 4, 2, 3, "SPECIAL", "HIGH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    // Start from somewhere else each time, so every detail has to be written.
    Quality().SetLevel(1);
    pref::Shadows.Set("Medium");
    // The opposite of what the preset will store: a row that expects "2X" starts from "Off", and
    // the others start from "2X".
    pref::AntiAliasing.Set(std::string(c.anti_aliasing) == "2X" ? "Off" : "2X");
    pref::Graphics.Set(c.preset);
    // Only the preset's name has been stored so far; this call has to derive the five details, the
    // engine level, the tints and the texts from it.
    Settings().SetGraphicsProfile();
    EXPECT_EQ(pref::Shadows.Get(), c.shadows);
    EXPECT_EQ(pref::AntiAliasing.Get(), c.anti_aliasing);
    EXPECT_EQ(pref::CameraFar.Get(), c.far);
    EXPECT_EQ(pref::Effects.Get(), c.effects);
    EXPECT_EQ(pref::TextureQuality.Get(), c.texture);
    EXPECT_EQ(Quality().LevelIndex(), c.level);
    EXPECT_EQ(Quality().ShadowsEnabled(), c.shadows_on);
    if (c.shadows_on) {
      EXPECT_EQ(Quality().ShadowResolution(), c.resolution);
    }
    // Map size and shadow state must agree: no shadows means a size of zero.
    EXPECT_EQ(Quality().ShadowMapSize() > 0, c.shadows_on);
    EXPECT_EQ(Quality().MultisampleCount(), c.samples);
    EXPECT_EQ(Green("GraphicsBg"), c.graphics_option);
    EXPECT_EQ(Green("ShadowsBg"), c.shadows_option);
    EXPECT_EQ(Green("AntiAliasingBg"), c.samples_option);
    EXPECT_EQ(Green("CameraFarBg"), c.far_option);
    EXPECT_EQ(TextOf("GraphicsText"), c.graphics_text);
    EXPECT_EQ(TextOf("ShadowsText"), c.shadows_text);
    EXPECT_EQ(TextOf("AntiAliasingText"), c.samples == 2 ? "2X" : "OFF");
    EXPECT_EQ(TextOf("CameraFarText"), c.far);
    EXPECT_EQ(TextOf("EffectsText"), std::string(c.effects) == "On" ? "ON" : "OFF");
  }
}

TEST_F(SettingsScreenTest, EveryRowWrapsAroundInBothDirections) {
  struct Case {
    // The row's change method, called with +1 for the right arrow and -1 for the left.
    void (GamePlaySettings::*change)(int);
    const StringKey& key;
    // In the order in which the right arrow walks through them; the checks for wrapping rely on
    // the first and last entries.
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {&GamePlaySettings::ChangeGraphics, pref::Graphics, {"Low", "Medium", "High", "Special", "Custom"}},
      {&GamePlaySettings::ChangeShadows, pref::Shadows, {"Off", "Low", "Medium", "High"}},
      {&GamePlaySettings::ChangeAntiAliasing, pref::AntiAliasing, {"Off", "2X"}},
      {&GamePlaySettings::ChangeCameraFar, pref::CameraFar, {"400m", "600m", "800m"}},
      {&GamePlaySettings::ChangeEffects, pref::Effects, {"Off", "On"}},
      {&GamePlaySettings::ChangeControlSide, pref::ControlSide, {"Left", "Right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.Key());
    // A detail change turns the preset into "Custom"; start each row from its first value.
    pref::Graphics.Set("Custom");
    c.key.Set(c.values.front());
    // Refreshes the screen from the store, so that the steps below start from the value just
    // written.
    Settings().SetSettings();
    for (std::size_t step = 1; step <= c.values.size(); ++step) {
      (Settings().*c.change)(+1);
      // The remainder sends the last step back to index 0: with the five presets, steps 1 to 4
      // reach indices 1 to 4, and step 5 is back at "Low".
      EXPECT_EQ(c.key.Get(), c.values[step % c.values.size()]) << "right arrow " << step;
    }
    (Settings().*c.change)(-1);
    // The full round above ended on the first value, so one step left must give the last; for the
    // view distance, 400m goes to 800m.
    EXPECT_EQ(c.key.Get(), c.values.back()) << "left arrow from the first value";
  }
}

TEST_F(SettingsScreenTest, ADetailChangeTurnsThePresetIntoCustomAndKeepsTheLevel) {
  struct Case {
    void (GamePlaySettings::*change)(int);
    int step;
    const StringKey& key;
    const char* stored;
  };
  const Case cases[] = {
      {&GamePlaySettings::ChangeShadows, +1, pref::Shadows, "Medium"},
      {&GamePlaySettings::ChangeAntiAliasing, +1, pref::AntiAliasing, "2X"},
      {&GamePlaySettings::ChangeCameraFar, -1, pref::CameraFar, "800m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.Key());
    // Medium stores "Low" shadows, "Off" and 400m. One step on gives "Medium" and "2X", and one
    // step back from 400m wraps to 800m. Storing the preset again also clears the "Custom" left by
    // the case before.
    pref::Graphics.Set("Medium");
    Settings().SetGraphicsProfile();
    (Settings().*c.change)(c.step);
    EXPECT_EQ(c.key.Get(), c.stored);
    EXPECT_EQ(pref::Graphics.Get(), "Custom");
    EXPECT_EQ(TextOf("GraphicsText"), "CUSTOM");
    EXPECT_EQ(Green("GraphicsBg"), 5);
    EXPECT_EQ(Quality().LevelIndex(), 2) << "Custom keeps the level of the last preset";
  }
  // The first case's shadows: medium resolution, still on.
  pref::Graphics.Set("Medium");
  Settings().SetGraphicsProfile();
  Settings().ChangeShadows(+1);
  EXPECT_TRUE(Quality().ShadowsEnabled());
  EXPECT_EQ(Quality().ShadowResolution(), ShadowQuality::Medium);
  EXPECT_EQ(TextOf("ShadowsText"), "MEDIUM");
  // The effects row stores only; it is neither a detail of the preset nor refreshed at once.
  Settings().ChangeEffects(+1);
  // Still "Custom" from the shadow step, which says little about effects; the High preset below
  // shows that an effects change leaves a preset alone.
  EXPECT_EQ(pref::Graphics.Get(), "Custom");
  pref::Graphics.Set("High");
  Settings().SetGraphicsProfile();
  Settings().ChangeEffects(+1);
  EXPECT_EQ(pref::Effects.Get(), "On");
  EXPECT_EQ(pref::Graphics.Get(), "High");
  EXPECT_EQ(TextOf("EffectsText"), "OFF") << "shown at the next refresh";
  Settings().SetSettings();
  EXPECT_EQ(TextOf("EffectsText"), "ON");
}

TEST_F(SettingsScreenTest, ShadowsWrapFromHighToOffAndFromOffBackToHighWithAllShadows) {
  pref::Graphics.Set("Special");
  Settings().SetGraphicsProfile();
  // Special stores "High", the last of four values, so one step right wraps to "Off".
  Settings().ChangeShadows(+1);
  EXPECT_EQ(pref::Shadows.Get(), "Off");
  EXPECT_FALSE(Quality().ShadowsEnabled());
  EXPECT_EQ(Quality().ShadowMapSize(), 0);
  Settings().ChangeShadows(-1);
  EXPECT_EQ(pref::Shadows.Get(), "High");
  // Leaving "Off" has to restore two things, the shadows being enabled and their resolution.
  EXPECT_TRUE(Quality().ShadowsEnabled());
  EXPECT_EQ(Quality().ShadowResolution(), ShadowQuality::High);
  EXPECT_EQ(Green("ShadowsBg"), 4);
}

TEST_F(SettingsScreenTest, AStoredValueOutsideItsTableOrOfTheWrongTypeChangesNothingInItsRowAndLogsOnce) {
  pref::Graphics.Set("High");
  // Applies a valid preset first; its Medium shadows, third option and level are what the bad
  // values below must leave in place.
  Settings().SetGraphicsProfile();
  const int level = Quality().LevelIndex();
  // Covers both kinds of bad value: strings outside their tables for the shadows and the side, and
  // values of the wrong type for the graphics and the music volume.
  pref::Shadows.Set("Ultra");
  Prefs::SetInt("Graphics", 3);
  Prefs::SetString("MusicVolume", "loud");
  pref::ControlSide.Set("Middle");
  LogCapture log;
  // Two refreshes run over the bad values, yet each key may appear in one log line; logging at
  // every read would raise the counts below.
  Settings().SetGraphicsProfile();
  Settings().SetSettings();
  EXPECT_EQ(TextOf("ShadowsText"), "MEDIUM");
  // CurrentShadows counts from one: "Medium" is third after "Off" and "Low".
  EXPECT_EQ(Settings().CurrentShadows, 3);
  EXPECT_EQ(Green("ShadowsBg"), 3);
  EXPECT_EQ(TextOf("GraphicsText"), "HIGH");
  EXPECT_EQ(Green("GraphicsBg"), 3);
  EXPECT_EQ(Quality().LevelIndex(), level) << "an unreadable preset is treated as Custom";
  EXPECT_EQ(TextOf("ControlSideText"), "LEFT");
  // An unreadable volume leaves the slider at the first-run level that the menu load gave it.
  EXPECT_FLOAT_EQ(Settings().MusicVolumeSlider->Value(), -15.0f);
  EXPECT_EQ(Mentions(log, "\"Shadows\""), 1u);
  EXPECT_EQ(Mentions(log, "\"Graphics\""), 1u);
  EXPECT_EQ(Mentions(log, "\"MusicVolume\""), 1u);
  EXPECT_EQ(Mentions(log, "\"ControlSide\""), 1u);
}

TEST_F(SettingsScreenTest, TheControlSideShowsInRedAndSwitchesEveryPreview) {
  pref::ControlSide.Set("Left");
  Settings().SetSettings();
  // This row has a tint of its own. If it used the common green, Tinted() would find no match and
  // also report the green image as a wrong colour.
  EXPECT_EQ(Tinted("ControlSideBg", GamePlaySettings::kChosenSide), 1);
  EXPECT_EQ(Green("ShadowsBg"), 1) << "the other rows stay green";
  Settings().ChangeControlSide(+1);
  EXPECT_EQ(pref::ControlSide.Get(), "Right");
  EXPECT_EQ(TextOf("ControlSideText"), "RIGHT");
  EXPECT_EQ(Tinted("ControlSideBg", GamePlaySettings::kChosenSide), 2);
  // All three previews must follow the side, including those of steering kinds that are not chosen
  // at the moment.
  for (const char* holder : {"ArrowsSidesHolder", "SteeringSidesHolder", "TiltSidesHolder"}) {
    GameObject* preview = Named(holder);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->FindChild("Left")->ActiveSelf()) << holder;
    EXPECT_TRUE(preview->FindChild("Right")->ActiveSelf()) << holder;
  }
}

TEST_F(SettingsScreenTest, TheChosenSteeringKindIsStoredMarkedAndCannotBePressedAgain) {
  struct Case {
    const char* kind;
    MobileController type;
  };
  // Arrows is the first-run kind and comes last, when Tilt is chosen, so each case is a real
  // change.
  for (const Case& c : {Case{"Steering", MobileController::SteeringWheel}, Case{"Tilt", MobileController::Gyro},
                        Case{"Arrows", MobileController::TouchScreen}}) {
    SCOPED_TRACE(c.kind);
    Settings().SetVehicleControl(c.kind);
    EXPECT_EQ(pref::SteeringControl.Get(), c.kind);
    EXPECT_EQ(VehicleKitSettings::ControllerType(), c.type);
    for (const auto& [name, button] : {std::pair{"Arrows", Settings().ArrowsBtn}, std::pair{"Steering", Settings().SteeringBtn},
                                       std::pair{"Tilt", Settings().TiltBtn}}) {
      const bool chosen = std::string(name) == c.kind;
      // The choice shows in two ways, a button that cannot be pressed and its enabled shadows. The
      // same call must also release the button chosen before.
      EXPECT_EQ(button->Interactable(), !chosen) << name;
      for (const Shadow* shadow : button->Owner().GetComponents<Shadow>()) EXPECT_EQ(shadow->IsEnabled(), chosen) << name;
    }
  }
  // An unknown kind is ignored, so "Arrows" from the last case stays stored.
  Settings().SetVehicleControl("Joystick");
  EXPECT_EQ(pref::SteeringControl.Get(), "Arrows");
}

TEST_F(SettingsScreenTest, VolumesReachTheMixerInDecibelsAndResetPutsTheMusicAtZero) {
  EXPECT_FLOAT_EQ(Settings().MusicVolumeSlider->Value(), -15.0f) << "the first-run default";
  // The mixer already holds the default, so the load applies the volume as well as showing it on
  // the slider.
  EXPECT_FLOAT_EQ(Mixer("MusicEx"), -15.0f);
  Settings().MasterVolumeSlider->SetValue(-6.0f);  // as a drag of the slider
  EXPECT_FLOAT_EQ(pref::MasterVolume.Get(), -6.0f);
  EXPECT_FLOAT_EQ(Mixer("MasterEx"), -6.0f);
  // The opposite direction to the drag above: the level arrives by call, and the slider has to
  // follow it.
  Settings().SfxVolume(-12.5f);
  EXPECT_FLOAT_EQ(Settings().SfxVolumeSlider->Value(), -12.5f);
  EXPECT_FLOAT_EQ(Mixer("SfxEx"), -12.5f);

  // Moves the graphics, the steering and the side away from their defaults, so that the reset has
  // something to undo.
  pref::Graphics.Set("Special");
  Settings().SetGraphicsProfile();
  Settings().SetVehicleControl("Tilt");
  Settings().ChangeControlSide(+1);
  Settings().ResetSettings();
  // The reset gives 0 dB and not the first-run -15, so it does not equal a first launch for the
  // music.
  EXPECT_FLOAT_EQ(Settings().MusicVolumeSlider->Value(), 0.0f);
  EXPECT_FLOAT_EQ(Mixer("MusicEx"), 0.0f);
  EXPECT_FLOAT_EQ(Mixer("MasterEx"), 0.0f);
  EXPECT_EQ(TextOf("GraphicsText"), "LOW");
  EXPECT_EQ(TextOf("ControlSideText"), "LEFT");
  EXPECT_EQ(pref::SteeringControl.Get(), "Arrows");
  // The buttons must swap back as well: Tilt, chosen above, can be pressed again, and Arrows
  // cannot.
  EXPECT_TRUE(Settings().TiltBtn->Interactable());
  EXPECT_FALSE(Settings().ArrowsBtn->Interactable());
  EXPECT_EQ(Quality().LevelIndex(), 5) << "the reset's level takes effect at the next profile";
  Settings().SetGraphicsProfile();
  EXPECT_EQ(Quality().LevelIndex(), 0);
}

TEST_F(SettingsScreenTest, EachSliderShowsItsLevelInWholeDecibelsAsItMovesAndAsItIsStoredOrReset) {
  EXPECT_EQ(TextOf("MusicVolumeText"), "-15 dB") << "the first-run default, as the menu loaded it";
  EXPECT_EQ(TextOf("MasterVolumeText"), "0 dB");
  EXPECT_EQ(TextOf("SfxVolumeText"), "0 dB");
  struct Case {
    float dragged_to;
    const char* shown;
  };
  // Levels round to the nearest whole number: -6.4 reads -6, and the half in -12.5 goes away from
  // zero to -13. The -0.3 must also lose its sign, giving "0 dB" and not "-0 dB".
  for (const Case& c : {Case{-6.4f, "-6 dB"}, Case{-12.5f, "-13 dB"}, Case{-0.3f, "0 dB"}, Case{-40.0f, "-40 dB"}}) {
    Settings().MasterVolumeSlider->SetValue(c.dragged_to);  // as a drag of the slider
    EXPECT_EQ(TextOf("MasterVolumeText"), c.shown) << c.dragged_to;
  }
  Settings().SfxVolume(-21.0f);
  EXPECT_EQ(TextOf("SfxVolumeText"), "-21 dB");
  EXPECT_EQ(TextOf("MusicVolumeText"), "-15 dB") << "each readout follows its own slider";

  // A level stored outside the screen shows at the next refresh, with the slider.
  pref::MusicVolume.Set(-27.0f);
  Settings().SetSettings();
  EXPECT_EQ(TextOf("MusicVolumeText"), "-27 dB");
  EXPECT_FLOAT_EQ(Settings().MusicVolumeSlider->Value(), -27.0f);
  Settings().ResetSettings();
  for (const char* readout : {"MasterVolumeText", "MusicVolumeText", "SfxVolumeText"}) {
    EXPECT_EQ(TextOf(readout), "0 dB") << readout;
  }
}

TEST_F(SettingsScreenTest, ATabButtonShowsItsTabAloneAndAnUnknownNameChangesNone) {
  // Each name is a stem: the tab's section adds "Sec" and its button adds "SecBtn", as in
  // DisplaySec and DisplaySecBtn.
  const char* tabs[] = {"Display", "Control", "Sound", "Privacy", "AboutUs", "Reset"};
  EXPECT_TRUE(Shown("DisplaySec")) << "the menu opens the settings on Display";
  for (const char* tab : tabs) {
    Settings().OpenSettingSec(tab);
    // Checking every tab against each opened one catches a section left visible from the round
    // before. The open tab's own button is the one that cannot be pressed.
    for (const char* other : tabs) {
      const std::string name(other);
      EXPECT_EQ(Shown(name + "Sec"), std::string(tab) == name) << tab << " / " << other;
      EXPECT_EQ(Named(name + "SecBtn")->GetComponent<Button>()->Interactable(), std::string(tab) != name);
    }
  }
  // "Graphics" names a row, not a tab, so the last tab opened, Reset, has to stay.
  Settings().OpenSettingSec("Graphics");
  EXPECT_TRUE(Shown("ResetSec"));
}

TEST_F(SettingsScreenTest, TheSettingsButtonOpensTheScreenWhoseButtonsReachTheRows) {
  Menu().MainScreenPanel->Show();
  Menu().OnSettingsClick();
  game.RunFrames(1);
  // One step right from the first-run "Off" gives "Low", and as a detail change it also turns the
  // preset into "Custom".
  ASSERT_TRUE(game.Press("ShadowsRight"));
  game.RunFrames(1);
  EXPECT_EQ(pref::Shadows.Get(), "Low");
  EXPECT_EQ(pref::Graphics.Get(), "Custom");
  // The steering buttons belong to another tab, which has to be opened through its own button
  // before they can be pressed.
  ASSERT_TRUE(game.Press("ControlSecBtn"));
  game.RunFrames(1);
  ASSERT_TRUE(game.Press("SteeringBtn"));
  game.RunFrames(1);
  EXPECT_EQ(pref::SteeringControl.Get(), "Steering");
  ASSERT_TRUE(game.Press("ResetSecBtn"));
  game.RunFrames(1);
  ASSERT_TRUE(game.Press("ResetBtn"));
  game.RunFrames(1);
  EXPECT_EQ(pref::SteeringControl.Get(), "Arrows");
}

TEST_F(SettingsScreenTest, PressingARowThenAKeyBindsItSwapsATakenOneAndEveryChangeIsKeptForTheNextLaunch) {
  Menu().OnSettingsClick();
  Settings().OpenSettingSec("Control");
  game.RunFrames(1);
  // Gives the names of an action's keys in binding order, so the comparisons below cover the order
  // and the number of keys too.
  auto keys_of = [this](InputAction action) {
    std::vector<std::string> names;
    for (const std::int32_t key : game.Input().Bindings().For(action).keys) names.push_back(KeyName(key));
    return names;
  };
  ASSERT_TRUE(game.Press("BindRow (Horn)"));
  game.RunFrames(1);
  EXPECT_EQ(TextOf("BindStatus"), "PRESS THE KEY OR PAD BUTTON FOR HORN");
  // The pointer is kept, so reading its colour later gives the state at that moment. The Gas row
  // is not waiting for a key and supplies the resting colour.
  const Image* face = Named("BindRow (Horn)")->GetComponent<Image>();
  const glm::vec4 resting = Named("BindRow (Gas)")->GetComponent<Image>()->color;
  EXPECT_NE(face->color, resting) << "the waiting row is lit";
  // A whole key stroke, down and up, with a frame for each to be processed.
  game.Input().InjectKey("K", true);
  game.RunFrames(1);
  game.Input().InjectKey("K", false);
  game.RunFrames(1);
  EXPECT_EQ(keys_of(InputAction::Horn), std::vector<std::string>{"K"});
  // Keys and pad buttons are bound separately: K replaces the horn's keys, while its pad button L3
  // stays.
  EXPECT_EQ(TextOf("BindStatus"), "HORN NOW K | PAD L3");
  EXPECT_EQ(face->color, resting);
  EXPECT_EQ(Named("BindRow (Horn)")->FindChild("Keys")->GetComponent<Text>()->String(), "K | PAD L3");

  // Escape taken from the pause goes to the lights, and the pause keeps the lights' old key.
  ASSERT_TRUE(game.Press("BindRow (Lights)"));
  game.RunFrames(1);
  game.Input().InjectKey("Escape", true);
  game.RunFrames(1);
  game.Input().InjectKey("Escape", false);
  game.RunFrames(1);
  // The waiting row took Escape as its new key, so the same press must not also close the screen.
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_EQ(keys_of(InputAction::Lights), std::vector<std::string>{"Escape"});
  // L, the lights' old key, takes the place that Escape had, ahead of P, so neither action loses a
  // key.
  EXPECT_EQ(keys_of(InputAction::Pause), (std::vector<std::string>{"L", "P"}));
  // A swap changes two actions, and the status names both, starting with the one whose row was
  // pressed.
  EXPECT_EQ(TextOf("BindStatus"), "LIGHTS NOW Escape | PAD Y; PAUSE / RESUME NOW L, P | PAD START, BACK");

  ASSERT_TRUE(game.Press("BindRow (Camera)"));
  game.RunFrames(1);
  game.Input().InjectButton("a", true);
  game.RunFrames(1);
  game.Input().InjectButton("a", false);
  game.RunFrames(1);
  // Pad buttons swap by the same rule: the camera gets "a", and the hand brake ends up with
  // "rightstick".
  EXPECT_EQ(game.Input().Bindings().For(InputAction::Camera).buttons,
            std::vector<int>{*GamepadButtonFromName("a")});
  EXPECT_EQ(game.Input().Bindings().For(InputAction::HandBrake).buttons,
            std::vector<int>{*GamepadButtonFromName("rightstick")});

  // A second module loads the bindings as the next launch would. This test makes no save call
  // itself, so the screen must have saved the changes.
  InputModule next_launch;
  EXPECT_TRUE(next_launch.LoadBindingsFromDataFolder());
  EXPECT_EQ(KeyName(next_launch.Bindings().For(InputAction::Horn).keys.at(0)), "K");
  EXPECT_EQ(KeyName(next_launch.Bindings().For(InputAction::Lights).keys.at(0)), "Escape");
}

TEST_F(SettingsScreenTest, TheResetRowPutsEveryBindingBackAndSavesThat) {
  Menu().OnSettingsClick();
  Settings().OpenSettingSec("Control");
  // Changed and saved without the screen, so the data folder holds K. The reset has to replace
  // that saved binding and not just the one in use.
  game.Input().Bindings().RebindKey(InputAction::Horn, *KeyFromName("K"));
  ASSERT_TRUE(game.Input().SaveBindingsToDataFolder());
  game.RunFrames(1);
  ASSERT_TRUE(game.Press("BindReset"));
  game.RunFrames(1);
  EXPECT_EQ(KeyName(game.Input().Bindings().For(InputAction::Horn).keys.at(0)), "H");
  EXPECT_EQ(TextOf("BindStatus"), "CONTROLS ARE BACK TO THEIR DEFAULTS");
  InputModule next_launch;
  next_launch.LoadBindingsFromDataFolder();
  EXPECT_EQ(KeyName(next_launch.Bindings().For(InputAction::Horn).keys.at(0)), "H");
}

TEST_F(SettingsScreenTest, EveryTabsControlsAreOnScreenPressableApartAndTheirTextsFit) {
  Menu().OnSettingsClick();
  GameObject& screen = *Named("SettingsPanel");
  for (const char* tab : {"Display", "Control", "Sound", "Privacy", "AboutUs", "Reset"}) {
    SCOPED_TRACE(tab);
    Settings().OpenSettingSec(tab);
    // The layout is brought up to date at once, because the rectangles of the newly opened tab are
    // read without running a frame.
    game.Ui().LayoutNow();
    std::vector<std::pair<std::string, UiRect>> controls;
    for (Button* button : screen.GetComponentsInChildren<Button>(false)) {
      // Hidden and disabled buttons are left out, among them the open tab's own button, which
      // cannot be pressed.
      if (!button->Owner().ActiveInHierarchy() || !button->Interactable()) continue;
      controls.emplace_back(button->Owner().Path(), button->Owner().GetComponent<RectTransform>()->WindowRect());
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const auto& [path, rect] = controls[i];
      // The window measures 1280 by 720, and a control may touch its edge.
      EXPECT_TRUE(rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= 1280 && rect.max.y <= 720) << path;
      bool lands = false;
      // The topmost object at the centre may be a child of the button, such as its label. The walk
      // therefore goes up through the parents and accepts the button if it is the object hit or
      // one of its ancestors.
      for (GameObject* o = game.Ui().ObjectAt(rect.Center()); o != nullptr; o = o->Parent()) lands |= o->Path() == path;
      EXPECT_TRUE(lands) << path << " is covered";
      // Starting at i + 1 compares each pair once. The comparisons are strict, so two controls
      // that share an edge, one ending at x = 200 and the next starting there, do not overlap.
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const UiRect& b = controls[j].second;
        EXPECT_FALSE(rect.min.x < b.max.x && b.min.x < rect.max.x && rect.min.y < b.max.y && b.min.y < rect.max.y)
            << path << " overlaps " << controls[j].first;
      }
    }
    for (Text* text : screen.GetComponentsInChildren<Text>(false)) {
      if (!text->Owner().ActiveInHierarchy() || text->PlainText().empty()) continue;
      const glm::vec2 size = text->Owner().GetComponent<RectTransform>()->Rect().Size();
      const TextLayoutResult& layout = text->LayoutIn(size);
      const FontLineMetrics metrics = text->GetFont().LineMetrics(text->FontSize());
      // The height the lines take, without the gap after the last one: three lines of height 20
      // with a gap of 4 need 3 * 20 - 4 = 56.
      const float block = static_cast<float>(layout.line_count) * metrics.LineHeight() - metrics.line_gap;
      EXPECT_LE(block, size.y + 1.0f) << text->Owner().Path() << " \"" << text->PlainText() << "\"";
      for (const PlacedGlyph& glyph : layout.glyphs) {
        // Glyphs without width have nothing that could stick out and are skipped. One unit of
        // slack is allowed on each side, and the loop stops at the first glyph outside, so a text
        // is reported once.
        if (glyph.box.Width() > 0.0f && (glyph.box.min.x < -1.0f || glyph.box.max.x > size.x + 1.0f)) {
          ADD_FAILURE() << text->Owner().Path() << " \"" << text->PlainText() << "\" is wider than its box";
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace fm
