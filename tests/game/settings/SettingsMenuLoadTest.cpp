/*
 * Checks when stored settings reach the engine and the screen as the menu loads. The quality level
 * changes only once the loading panel has gone, which the tests pass by running 1.1 seconds, while
 * the texts can be refreshed at creation. Preferences therefore have to be stored before
 * LoadMenu(). The quality lives in the shared RenderScene, so the fixture resets it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderScene.h"

namespace fm {
namespace {

/// The menu as a fresh launch loads it, with the engine at some other level than the stored one.
class SettingsMenuLoadTest : public MenuFixture {
 protected:
  // Level 1 is neither of the preset levels expected below, 0 and 5, so reaching one of those
  // proves that the preset was applied. IsFirstTime is static and is set here so that it does not
  // depend on an earlier test.
  explicit SettingsMenuLoadTest(bool intro_seen = true) : MenuFixture(Setup{.intro_seen = intro_seen}) {
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().quality.SetLevel(1);
    GameController::IsFirstTime = true;
  }
  ~SettingsMenuLoadTest() override { RenderScene::Get().quality = QualitySettings{}; }
  static QualitySettings& Quality() { return RenderScene::Get().quality; }
};

// The same start with the intro not yet seen. It needs its own class because TEST_F creates the
// fixture without arguments, which would leave intro_seen true.
class FirstEverIntro : public SettingsMenuLoadTest {
 protected:
  FirstEverIntro() : SettingsMenuLoadTest(false) {}
};

TEST_F(SettingsMenuLoadTest, ALaterStartAppliesTheStoredPresetOnceTheLoadingPanelGoes) {
  pref::Graphics.Set("Special");
  LoadMenu();
  EXPECT_EQ(Quality().LevelIndex(), 1) << "nothing before the loading panel";
  game.RunSeconds(1.1);
  EXPECT_EQ(Quality().LevelIndex(), 5);
  EXPECT_EQ(Quality().MultisampleCount(), 2);
  EXPECT_EQ(Quality().ShadowResolution(), ShadowQuality::High);
  EXPECT_EQ(TextOf("GraphicsText"), "SPECIAL");
  EXPECT_EQ(TextOf("CameraFarText"), "800m");
}

TEST_F(SettingsMenuLoadTest, ACustomChoiceKeepsTheLevelAndTakesItsStoredDetails) {
  pref::Graphics.Set("Custom");
  pref::Shadows.Set("Off");
  pref::AntiAliasing.Set("2X");
  LoadMenu();
  game.RunSeconds(1.1);
  // Still the fixture's level 1: "Custom" brings shadows and samples but no level of its own.
  EXPECT_EQ(Quality().LevelIndex(), 1);
  EXPECT_FALSE(Quality().ShadowsEnabled());
  EXPECT_EQ(Quality().MultisampleCount(), 2);
  EXPECT_EQ(TextOf("GraphicsText"), "CUSTOM");
}

TEST_F(FirstEverIntro, TheIntroShowsHighShadowsOverTheLowPresetAndItsEndPutsTheStoredOnesBack) {
  LoadMenu();
  game.RunSeconds(1.1);
  EXPECT_EQ(Quality().LevelIndex(), 0) << "the first-run preset is Low";
  // The Low preset has shadows off, so these come from the intro; TimeLineOnFrontCanvas() ends it
  // and the stored "Off" returns.
  EXPECT_TRUE(Quality().ShadowsEnabled());
  EXPECT_EQ(Quality().ShadowResolution(), ShadowQuality::High);
  Menu().TimeLineOnFrontCanvas();
  EXPECT_FALSE(Quality().ShadowsEnabled());
  EXPECT_EQ(Quality().ShadowMapSize(), 0);
}

TEST_F(SettingsMenuLoadTest, ComingBackFromADriveRefreshesTheScreenFromTheStore) {
  LoadMenu();
  game.RunSeconds(1.1);
  EXPECT_EQ(TextOf("ControlSideText"), "LEFT");
  pref::ControlSide.Set("Right");  // as the drive's control page stores it
  GameController::IsFromPlay = true;
  LoadMenu();
  EXPECT_EQ(TextOf("ControlSideText"), "RIGHT") << "at creation, before the loading panel ends";
  // The load uses up the flag, so it stands for one return from a drive.
  EXPECT_FALSE(GameController::IsFromPlay);
}

}  // namespace
}  // namespace fm
