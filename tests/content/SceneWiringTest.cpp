#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/ConsentScene.h"
#include "content/scenes/PlayModeScene.h"
#include "game/data/GameController.h"
#include "game/drive/GamePlayVehiclesHandler.h"
#include "platform/core/SceneReferences.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

std::string Describe(const std::vector<MissingSceneReference>& missing, const std::string& where) {
  std::string text;
  for (const MissingSceneReference& one : missing) text += DescribeMissingSceneReference(one, where) + "\n";
  return text;
}

/// Every "X.Field is not set in ..." line logged so far, one per line.
std::string Unset(const LogCapture& log) {
  std::string found;
  for (const std::string& line : log.Lines()) {
    if (line.find(" is not set in ") != std::string::npos) found += line + "\n";
  }
  return found;
}

struct SceneWiring : ::testing::Test {
  SceneWiring() {
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
  }
  ~SceneWiring() override { GameController::ResetCrossSceneState(); }

  GameHarness game;
};

TEST_F(SceneWiring, EverySceneOfTheGameSetsEveryRequiredReference) {
  std::vector<std::string> scenes = game.GetEngine().Scenes().Names();
  ASSERT_GE(scenes.size(), 5u);
  LogCapture log;
  // In the order of a launch: the first scene places the services the others find.
  game.LoadScene(kConsentSceneName);
  game.RunFrames(2);
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    game.LoadScene(name);
    EXPECT_EQ(Describe(game.GetEngine().Scenes().MissingReferences(), "scene " + name), "");
    // The drive makes its environment, trailer and vehicle from templates in its set-up.
    auto* handler = game.GetEngine().FindFirstOfType<GamePlayVehiclesHandler>();
    for (int frame = 0; frame < 240 && handler != nullptr && handler->Vehicle() == nullptr; ++frame) {
      game.RunFrames(1);
    }
    game.RunFrames(2);
    if (handler != nullptr) {
      EXPECT_NE(handler->Vehicle(), nullptr) << "the drive did not set up";
    }
  }
  // And what the scenes made from templates while they ran.
  EXPECT_EQ(Unset(log), "");
}

TEST_F(SceneWiring, EveryObjectTemplateSetsEveryRequiredReference) {
  game.LoadScene(kPlayModeSceneName);
  Engine& engine = game.GetEngine();
  const std::vector<std::string> paths = engine.Templates().Paths();
  ASSERT_FALSE(paths.empty());
  std::string found;
  for (const std::string& path : paths) {
    GameObject* made = engine.Templates().Create(path);
    ASSERT_NE(made, nullptr) << path;
    found += Describe(FindMissingSceneReferences(*made), "template " + path);
    engine.DestroyImmediate(*made);
  }
  EXPECT_EQ(found, "");
}

}  // namespace
}  // namespace fm
