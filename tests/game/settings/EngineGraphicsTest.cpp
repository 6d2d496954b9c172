/*
 * Checks how stored graphics preferences become engine settings. ApplyStored() turns the preset,
 * shadow and anti-aliasing strings into a quality level, a shadow map size and a sample count;
 * ApplyCameraFar() turns the view distance into a camera's far clip. Preferences are written first
 * and applied afterwards, and unknown values stand beside valid ones to fix what each setting
 * falls back to.
 */
#include <gtest/gtest.h>

#include "game/data/PreferenceKeys.h"
#include "game/settings/EngineGraphics.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/vehicle/VehicleCamera.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

TEST(EngineGraphics, TheStoredChoiceSetsTheLevelAndItsDetailsAsALaunchFindsThem) {
  GameHarness game;
  struct Case {
    const char* graphics;
    const char* shadows;
    const char* samples;
    // The level in use before the launch. The "Custom" and unknown rows must return to it, while
    // for a named preset it differs from the expected level, so ignoring the preset would fail.
    int selected_before;
    int level;
    int shadow_map;
    int multisample;
  };
  const Case cases[] = {
      {"Low", "Off", "Off", 4, 0, 0, 1},
      {"Medium", "Low", "Off", 4, 2, 512, 1},
      {"Special", "High", "2X", 1, 5, 2048, 2},
      // "Custom" runs at the level last selected, with the player's own details.
      {"Custom", "Off", "2X", 3, 3, 0, 2},
      {"Custom", "High", "Off", 1, 1, 2048, 1},
      // An unknown choice is taken as "Custom".
      {"Cinematic", "Low", "Off", 2, 2, 512, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.graphics) + " " + c.shadows);
    QualitySettings quality;
    // The selection is made on one object and checked on another, `launched`, so a "Custom" row
    // reaches its level only if the selection was stored.
    engine_graphics::SelectQualityLevel(quality, c.selected_before);
    pref::Graphics.Set(c.graphics);
    pref::Shadows.Set(c.shadows);
    pref::AntiAliasing.Set(c.samples);
    game.ReopenPrefs();
    QualitySettings launched;
    engine_graphics::ApplyStored(launched);
    EXPECT_EQ(launched.LevelIndex(), c.level);
    EXPECT_EQ(launched.ShadowMapSize(), c.shadow_map);
    EXPECT_EQ(launched.MultisampleCount(), c.multisample);
  }
}

TEST(EngineGraphics, UnknownStoredDetailsKeepTheLevelsOwnWithALogLine) {
  GameHarness game;
  pref::Graphics.Set("High");
  pref::Shadows.Set("Blurry");
  // A float under a key that is read as a string, which makes the value one of the wrong type.
  Prefs::SetFloat("AntiAliasing", 2.0f);
  LogCapture log;
  QualitySettings quality;
  engine_graphics::ApplyStored(quality);
  EXPECT_EQ(quality.LevelIndex(), 3);
  EXPECT_EQ(quality.Shadows(), QualitySettings::Levels()[3].shadows);
  ASSERT_EQ(log.Lines().size(), 2u) << "the unknown shadows, and the preferences' note of the wrong type";
  EXPECT_NE(log.Lines()[0].find("AntiAliasing"), std::string::npos) << "a value of the wrong type reads as the default \"Off\"";
  EXPECT_EQ(quality.MultisampleCount(), 1);
}

TEST(EngineGraphics, TheViewDistanceSetsTheVehicleCamerasFarClip) {
  GameHarness game;
  GameObject& rig = game.GetEngine().CreateObject("Rig");
  auto& camera = rig.AddComponent<VehicleCamera>();
  // The camera sits on a child of the rig, so it has to be found below the object that carries the
  // VehicleCamera.
  Camera& view = rig.CreateChild("View").AddComponent<Camera>();
  view.far_clip = 300.0f;
  // The unknown "9000m" must end at 400, so the number in the text is not simply taken over.
  for (const auto& [stored, far] : {std::pair{"600m", 600.0f}, std::pair{"800m", 800.0f}, std::pair{"400m", 400.0f},
                                    std::pair{"9000m", 400.0f}}) {
    pref::CameraFar.Set(stored);
    engine_graphics::ApplyCameraFar(camera);
    EXPECT_FLOAT_EQ(view.far_clip, far) << stored;
  }
}

}  // namespace
}  // namespace fm
