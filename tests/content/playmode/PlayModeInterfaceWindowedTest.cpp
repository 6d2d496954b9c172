/*
 * Builds the play-mode interface in a real window, runs a few frames, then saves pictures of the
 * driving panel, the job list and the control page. Two pixels of the first view are also read
 * back and compared by colour. The order matters: the window opens first, the interface is built
 * next, and after a change of panel frames run before the picture is taken, so that the change has
 * been drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/PlayModeInterface.h"
#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

std::filesystem::path OutputFolder() {
  const char* chosen = std::getenv("FURROWMARK_TEST_OUTPUT");
  // An unset variable and an empty one are treated alike: both fall back to the current directory.
  std::filesystem::path folder =
      chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::current_path() / "test-output";
  folder /= "PlayModeInterface";
  std::filesystem::create_directories(folder);
  return folder;
}

glm::ivec3 PixelAt(const RgbaImage& image, glm::vec2 window_point) {
  const int x = static_cast<int>(window_point.x);
  const int y = static_cast<int>(window_point.y);
  // Rows follow one another with four bytes to a pixel: in an image 10 wide, point (2, 1) starts
  // at byte (1 * 10 + 2) * 4 = 48. The point must lie inside the image, as the index is not
  // checked.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// Pictures for a person to look at; the pedals' colours show they were drawn where laid out.
TEST(PlayModeInterfaceWindowed, DrivingPanelJobListAndControlPageAreDrawn) {
  GameHarness game;
  game.AddPresentation();
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  // Skipping returns before the GameController statics are written below, so the reset at the end
  // is needed only on the path that goes on.
  if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
  Engine& engine = game.GetEngine();
  GameController::StartingLocation = "GreenMeadow";
  GameController::DestinationLocation = "RiverBend";
  GameController::Instance().CreateDataFile();
  BuildAudioController(engine);
  engine.CreateObject("Camera").AddComponent<Camera>().clear_color = {0.45f, 0.62f, 0.85f, 1.0f};
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "PlayCanvas");
  PlayController& drive = engine.CreateObject("PlayController").AddComponent<PlayController>();
  BuildPlayModeInterface(engine, canvas, drive, GameContent::Load(GameContent::DefaultFolder()).jobs);
  engine.EndCreationBatch();
  game.RunFrames(2);
  drive.LoadingPanel->Hide();
  drive.PlayPanel->Show();
  drive.PauseBtn->Show();
  drive.SpeedChangeHolder->Show();
  game.RunFrames(2);

  const std::filesystem::path folder = OutputFolder();
  EXPECT_TRUE(windowed->Renderer().SaveScreenshot((folder / "driving-panel.png").string()));
  const RgbaImage picture = windowed->Renderer().Capture();
  const glm::ivec3 gas = PixelAt(picture, game.Ui().WindowRectOf("Gas").Center() + glm::vec2(0, 30));
  const glm::ivec3 brake = PixelAt(picture, game.Ui().WindowRectOf("Handbrake").Center() + glm::vec2(0, 30));
  // The margin of 20 asks for a clear tint: with red at 60, green has to be 81 or more.
  EXPECT_GT(gas.g, gas.r + 20) << "gas pedal green";
  EXPECT_GT(brake.r, brake.g + 20) << "brake pedal red";

  drive.PlayPanel->Hide();
  drive.JobCargoSelectionPanel->Show();
  game.RunFrames(2);
  EXPECT_TRUE(windowed->Renderer().SaveScreenshot((folder / "job-list.png").string()));
  drive.JobCargoSelectionPanel->Hide();
  drive.PausePanel->Show();
  drive.OnBtnClick("Control");
  game.RunFrames(2);
  EXPECT_TRUE(windowed->Renderer().SaveScreenshot((folder / "control-page.png").string()));
  GameController::ResetCrossSceneState();
}

}  // namespace
}  // namespace fm
