/*
 * Sets up, loads and tears down the tutorial scene for the tests, and offers lookups by object
 * name. The constructor clears static vehicle state before a scene exists. Load then finds the
 * scene's main components once and keeps plain pointers to them, which are null when a component
 * is missing and belong to that scene only. RunUntilStarted moves the engine on from there.
 */
#include "content/tutorial/TutorialSceneFixture.h"

#include "content/scenes/TutorialScene.h"
#include "game/data/GameController.h"
#include "game/drive/TractorController.h"
#include "game/tutorial/TruckTutorial.h"
#include "game/tutorial/TruckTutorialWalkThrough.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

TutorialSceneFixture::TutorialSceneFixture() {
  game.AddPhysics();
  VehicleSceneManager::Clear();
  GameController::Instance().CreateDataFile();
  Manager();
}

TutorialSceneFixture::~TutorialSceneFixture() {
  VehicleSceneManager::Clear();
  GameController::ResetCrossSceneState();
}

void TutorialSceneFixture::Load(const std::vector<TutorialCardText>* cards) {
  GameContent shipped = GameContent::Load(GameContent::DefaultFolder());
  // Cards are replaced before the content is registered, and it is registered before the scene
  // loads.
  if (cards != nullptr) shipped.tutorial_cards = *cards;
  shipped.Register(game.GetEngine());
  game.LoadScene(kTutorialSceneName);
  Engine& engine = game.GetEngine();
  tutorial = engine.FindFirstOfType<TruckTutorial>();
  walk = engine.FindFirstOfType<TruckTutorialWalkThrough>();
  tractor = engine.FindFirstOfType<TractorController>();
  camera = engine.FindFirstOfType<VehicleCamera>();
}

bool TutorialSceneFixture::RunUntilStarted(double seconds) {
  for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
    if (tutorial != nullptr && tutorial->Started()) return true;
    game.RunFrames(1);
  }
  // The loop tests before it runs a frame, so this covers the last frame.
  return tutorial != nullptr && tutorial->Started();
}

bool TutorialSceneFixture::Shown(std::string_view name) {
  GameObject* object = game.GetEngine().Find(name);
  return object != nullptr && object->ActiveInHierarchy();
}

std::string TutorialSceneFixture::TextOf(std::string_view name) {
  for (Text* text : game.GetEngine().FindAllOfType<Text>(true)) {
    if (text->Owner().Name() == name) return text->String();
  }
  // A missing label yields this marker, so a failed comparison prints the name that was looked
  // for.
  return "<no label " + std::string(name) + ">";
}

}  // namespace fm
