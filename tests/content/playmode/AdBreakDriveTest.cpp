/*
 * Plays the shipped drive scene frame by frame and checks when adverts interrupt it. The
 * constructor sets the route in static game state, hands the content over, loads the scene and
 * runs 3.5 seconds, so times in the tests count on from there. The tests then move the clock,
 * press buttons or place the tractor, and read the outcome from object visibility, the countdown
 * text and the simulated network's load counts. Vehicle and route state is static and outlives a
 * test, so the destructor clears it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/GameContent.h"
#include "content/scenes/DriveHandOver.h"
#include "content/scenes/PlayModeScene.h"
#include "content/world/CountrySource.h"
#include "game/ads/AdBrake.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {
namespace {

/// The shipped drive scene, headless, entered straight from the command line with the simulated
/// ad network online: the scene places the ads manager itself.
class AdBreakDrive : public AdsFixture {
 protected:
  // The order matters: route and content must be in place before LoadScene, and the two lookups
  // come last because the controllers belong to the loaded scene.
  AdBreakDrive() : shipped(GameContent::Load(GameContent::DefaultFolder())) {
    game.AddPhysics();
    VehicleSceneManager::Clear();
    game.RegisterContent();
    GameController::StartingLocation = "GreenMeadow";
    GameController::DestinationLocation = "RiverBend";
    GameController::Instance().CreateDataFile();
    HandOverToTheDrive(shipped);
    game.LoadScene(kPlayModeSceneName);
    game.RunSeconds(3.5);
    play = game.GetEngine().FindFirstOfType<PlayController>();
    brake = game.GetEngine().FindFirstOfType<AdBrake>();
  }
  ~AdBreakDrive() override {
    VehicleSceneManager::Clear();
    GameController::ResetCrossSceneState();
  }

  // A name that is not found counts as hidden, and so does an object that is switched on but sits
  // under a hidden parent.
  bool Shown(std::string_view name) {
    GameObject* object = game.Find(name);
    return object != nullptr && object->ActiveInHierarchy();
  }
  std::string Countdown() { return game.Ui().ReadText("AdBreakCountDownText"); }
  float Scale() { return game.GetEngine().GetTime().Scale(); }
  glm::vec3 TractorAt() { return VehicleSceneManager::ActivePlayerVehicle()->Owner().GetTransform().WorldPosition(); }
  /// The tractor put down on the start location's yard-road trigger.
  void OntoTheYardRoadTrigger() {
    GameObject* cache = game.Find("CacheAds/GreenMeadow");
    ASSERT_NE(cache, nullptr);
    VehicleController* tractor = VehicleSceneManager::ActivePlayerVehicle();
    ASSERT_NE(tractor, nullptr);
    // The velocity is zeroed so that the tractor does not carry its earlier motion off the
    // trigger.
    tractor->Rigid().SetPose(cache->GetTransform().WorldPosition() + glm::vec3(0.0f, 0.6f, 0.0f),
                             cache->GetTransform().WorldRotation());
    tractor->Rigid().SetLinearVelocity(glm::vec3(0.0f));
  }

  GameContent shipped;
  PlayController* play = nullptr;
  AdBrake* brake = nullptr;
};

TEST_F(AdBreakDrive, TheDriveAnnouncesItsBreakCountsDownShowsAnAdvertAndGoesOn) {
  ASSERT_NE(play, nullptr);
  ASSERT_NE(brake, nullptr);
  EXPECT_EQ(play->_adBrake.Get(), brake) << "pause and resume reach the break";
  ASSERT_TRUE(Shown("PlayPanel"));
  ASSERT_NE(VehicleSceneManager::ActivePlayerVehicle(), nullptr);

  // 3.5 + 76.0 = 79.5 is just short of the 80 seconds at which the popup comes, and one second
  // more is just past it. The text then drops by one a second: 10 at 80.5, 06 at 84.5, 01 at 89.5,
  // and at 90.5 the popup gives way to the panel.
  game.RunSeconds(76.0);  // 79.5 s into the drive
  EXPECT_FALSE(Shown("AdBreakAlertPopup"));
  game.RunSeconds(1.0);
  EXPECT_TRUE(Shown("AdBreakAlertPopup"));
  EXPECT_EQ(Countdown(), "AD BRAKE IN 10");
  game.RunSeconds(4.0);
  EXPECT_EQ(Countdown(), "AD BRAKE IN 06");
  game.RunSeconds(5.0);
  EXPECT_EQ(Countdown(), "AD BRAKE IN 01");
  EXPECT_FALSE(Shown("AdBreakPanel"));

  game.RunSeconds(1.0);
  EXPECT_FALSE(Shown("AdBreakAlertPopup"));
  EXPECT_TRUE(Shown("AdBreakPanel"));
  EXPECT_FLOAT_EQ(Scale(), 0.0001f) << "the drive stands still";
  const glm::vec3 held = TractorAt();
  game.RunSeconds(1.5);
  EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial);
  EXPECT_EQ(ShownUnits().back(), shipped.ads.interstitial_special);
  game.RunSeconds(3.0);
  ASSERT_TRUE(game.Press("AdClose"));
  game.RunFrames(3);
  EXPECT_LT(glm::distance(TractorAt(), held), 0.01f);

  EXPECT_FALSE(Shown("AdBreakPanel"));
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(Shown("PlayPanel"));
  // Were the scale still 0.0001, 79.5 seconds of running would add only about 0.008 to game time,
  // so the difference shows that the scale was restored. The next popup is bracketed as before,
  // hidden at 79.5 and shown at 80.5.
  const double resumed = game.GetEngine().GetTime().SinceStart();
  game.RunSeconds(79.5);
  EXPECT_NEAR(game.GetEngine().GetTime().SinceStart() - resumed, 79.5, 0.1) << "game time runs again";
  EXPECT_FALSE(Shown("AdBreakAlertPopup"));
  game.RunSeconds(1.0);
  EXPECT_TRUE(Shown("AdBreakAlertPopup")) << "the next break counts from the end of this one";
  EXPECT_EQ(Countdown(), "AD BRAKE IN 10");
}

TEST_F(AdBreakDrive, PausingHoldsTheCountdownAndResumingBringsItBack) {
  game.RunSeconds(80.0);  // 83.5 s into the drive
  ASSERT_EQ(Countdown(), "AD BRAKE IN 07");
  play->OnBtnClick("OnPause");
  // At 83.5 the text reads 07. Had the two paused seconds counted, one more second of driving
  // would give 04 instead of 06.
  game.RunSeconds(2.0);
  EXPECT_FALSE(Shown("AdBreakAlertPopup"));
  EXPECT_TRUE(Shown("PausePanel"));
  play->OnBtnClick("OnResume");
  EXPECT_TRUE(Shown("AdBreakAlertPopup"));
  game.RunSeconds(1.0);
  EXPECT_EQ(Countdown(), "AD BRAKE IN 06");
}

TEST_F(AdBreakDrive, TheTractorPassingAYardRoadAsksOnceForAFreshAdvert) {
  for (const CountryLocation& location : shipped.country->Layout().locations) {
    GameObject* cache = game.Find("CacheAds/" + location.name);
    ASSERT_NE(cache, nullptr) << location.name;
    // Crossed by every job: between the cargo gate and the location's roads out.
    const glm::vec3 at = cache->GetTransform().WorldPosition();
    // Ground positions are two-dimensional with world z as the second component, so the trigger is
    // reduced to x and z before the distances are compared.
    const glm::vec2 gate = location.select_cargo.position;
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), location.centre), glm::distance(gate, location.centre));
  }
  GameObject& cache = *game.Find("CacheAds/GreenMeadow");
  const int loads = LoadsOf(shipped.ads.interstitial);

  VehicleController* tractor = VehicleSceneManager::ActivePlayerVehicle();
  ASSERT_NE(tractor, nullptr);
  const glm::vec3 at = cache.GetTransform().WorldPosition();
  tractor->Rigid().SetPose(at + glm::vec3(0.0f, 0.6f, 0.0f), cache.GetTransform().WorldRotation());
  tractor->Rigid().SetLinearVelocity(glm::vec3(0.0f));
  game.RunSeconds(0.5);
  EXPECT_EQ(LoadsOf(shipped.ads.interstitial), loads + 1);
  EXPECT_FALSE(cache.ActiveSelf());

  // Moved 8 away along world z and back, the tractor comes over the same place again; the count
  // stays because the first pass switched the trigger object off.
  tractor->Rigid().SetPose(at + glm::vec3(0.0f, 0.6f, 8.0f), cache.GetTransform().WorldRotation());
  game.RunSeconds(0.3);
  tractor->Rigid().SetPose(at + glm::vec3(0.0f, 0.6f, 0.0f), cache.GetTransform().WorldRotation());
  game.RunSeconds(0.3);
  EXPECT_EQ(LoadsOf(shipped.ads.interstitial), loads + 1) << "once a drive";
}

TEST_F(AdBreakDrive, ATractorRollingOverTheYardRoadTriggerDuringTheGameOverAdvertStillReachesTheGameOverPanel) {
  // Only the normal unit fills, so the game over shows the advert the trigger refreshes.
  for (int i = 0; i < 8; ++i) {
    network->ForceNextLoad(shipped.ads.interstitial_special, SimulatedAdsSdk::LoadOutcome::NoFill);
  }
  // This request meets the forced empty result, leaving the plain unit as the one to show, which
  // the check on ShownUnits below confirms.
  AdsManager::Instance().LoadInterstitialSpecialAd();
  game.RunSeconds(1.0);
  ASSERT_NE(play, nullptr);
  // The game over is a routine that goes on over later frames, so the tractor can be put on the
  // trigger while the advert is still up.
  play->StartRoutine(play->OnGameOver(), "OnGameOver");
  game.RunSeconds(2.5);
  ASSERT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial);
  ASSERT_EQ(ShownUnits().back(), shipped.ads.interstitial);
  const int loads = LoadsOf(shipped.ads.interstitial);
  OntoTheYardRoadTrigger();
  game.RunSeconds(0.5);
  ASSERT_EQ(LoadsOf(shipped.ads.interstitial), loads + 1) << "the trigger asked for a fresh advert";

  EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial) << "the one on screen stays";
  game.RunSeconds(3.0);
  // A refresh that lost the close of the shown advert would leave the routine waiting and the
  // panel hidden.
  EXPECT_TRUE(game.Press("AdClose"));
  game.RunSeconds(2.0);
  EXPECT_TRUE(Shown("GameOverPanel"));
}

}  // namespace
}  // namespace fm
