/*
 * Builds the pause panel: two tabs at the top, the job and control pages between, and four buttons
 * along the bottom. The pages, the value labels and the panel itself are handed to the drive
 * controller, which shows, fills and switches them through those pointers. The whole panel is
 * hidden at the end.
 */
#include "content/scenes/playmode/PauseMenu.h"

#include <string>

#include "content/scenes/playmode/ControlPage.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

/// A "NAME   value" line of the job page; the value label is returned.
Text& Detail(GameObject& page, const std::string& name, const std::string& label, int row) {
  // Rows are 56 apart for a height of 44, leaving gaps of 12. Row 0 starts at -20 and row 5 at
  // -300, so the last one ends at -344, inside the 420 high box. The label ends at -170 and the
  // value begins at -150, both measured from the middle.
  const float y = -20.0f - 56.0f * static_cast<float>(row);
  Text& caption = Caption(page, name + "Label", label, {0.5f, 1}, {1, 1}, {-170, y}, {220, 44}, 20);
  caption.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
  caption.color = look::kGold;
  Text& value = Caption(page, name, "-", {0.5f, 1}, {0, 1}, {-150, y}, {540, 44}, 24);
  value.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  value.SetBold(true);
  return value;
}

// Each value label is appended to a list in the controller, not assigned, so labels added to the
// same lists elsewhere are kept. The dashes put in by Detail stay until a value is written.
GameObject& BuildJobPage(InterfaceParts& parts, GameObject& pause) {
  PlayController& play = parts.play;
  GameObject& page = FillPanel(pause, "PauseJobDescriptionSection", true);
  GameObject& box = Plate(page, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 420}).Owner();
  play.JobTitleTexts.push_back(&Detail(box, "JobTitleText", "JOB", 0));
  play.FromCountryTexts.push_back(&Detail(box, "FromCountryText", "FROM", 1));
  play.ToCountryTexts.push_back(&Detail(box, "ToCountryText", "TO", 2));
  play.RewardAmountText.push_back(&Detail(box, "RewardAmountText", "REWARD", 3));
  play.DistanceBtxCountriesText.push_back(&Detail(box, "DistanceText", "DISTANCE", 4));
  play.TotalCashText.push_back(&Detail(box, "TotalCashText", "CASH", 5));
  return page;
}

}  // namespace

void BuildPauseMenu(InterfaceParts& parts) {
  PlayController& play = parts.play;
  GameObject& pause = FillPanel(parts.canvas, "PausePanel", true);
  Image& cover = pause.AddComponent<Image>();
  cover.color = look::kCover;
  Caption(pause, "Title", "PAUSED", {0.5f, 1}, {0.5f, 1}, {0, -14}, {400, 50}, 38).SetBold(true);

  Button& job = PressBox(pause, "JobDetailsBtn", "JOB", {0.5f, 1}, {0.5f, 1}, {-110, -74}, {200, 46}, look::kButton);
  SendsOnClick(job, play, "JobDetails");
  Button& control = PressBox(pause, "Control", "CONTROLS", {0.5f, 1}, {0.5f, 1}, {110, -74}, {200, 46}, look::kButton);
  SendsOnClick(control, play, "Control");

  // Both pages fill the same panel, so only one may show at a time. The job page is left shown and
  // the control page hidden, which makes the job page the first one seen.
  play.PauseJobDescriptionSection = &BuildJobPage(parts, pause);
  GameObject& control_page = BuildControlPage(parts, pause);
  control_page.Hide();
  play.ControlSideSection = &control_page;

  // The four centres lie 230 apart, from -345 to 345, so buttons 200 wide keep gaps of 30.
  // Changing the width means moving the offsets too.
  const glm::vec2 size{200, 60};
  Button& home = PressBox(pause, "Home", "HOME", {0.5f, 0}, {0.5f, 0}, {-345, 24}, size, look::kButtonRed);
  // This call needs an argument, the scene's name, so it is bound with a function instead of an
  // operation name.
  OnClick(home, play, [](PlayController& p) { p.GoToScene("GameLoading"); });
  Button& restart = PressBox(pause, "Restart", "RESTART", {0.5f, 0}, {0.5f, 0}, {-115, 24}, size, look::kButtonWarm);
  OnClick(restart, play, [](PlayController& p) { p.IsRestarting(); });
  Button& resume = PressBox(pause, "OnResume", "RESUME", {0.5f, 0}, {0.5f, 0}, {115, 24}, size, look::kButton, 24.0f);
  SendsOnClick(resume, play, "OnResume");
  Button& rate = PressBox(pause, "Feedback", "RATE THE GAME", {0.5f, 0}, {0.5f, 0}, {345, 24}, size, look::kButton);
  SendsOnClick(rate, play, "Feedback");

  pause.Hide();
  play.PausePanel = &pause;
}

}  // namespace fm
