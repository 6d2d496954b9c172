/*
 * Builds the panel on which the player picks a job: a grid of entries on the left and a column
 * with the confirm button, an error plate and a request button on the right. A job's index links
 * everything, as it sets the grid cell, the cargo kind and the number sent to the controller on a
 * click, so `jobs` must be in cargo kind order. The entries show the places and the chosen job as
 * GameController holds them during the build. The panel is hidden once it is complete.
 */
#include "content/scenes/playmode/JobList.h"

#include <string>

#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "content/scenes/playmode/JobEntries.h"
#include "game/data/GameController.h"
#include "game/drive/CargoItems.h"
#include "game/drive/JobDetail.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Five columns need 10 + 5 * 176 + 4 * 8 = 922 of the 940 width. Seven rows need 48 + 7 * 86 + 6 *
// 8 = 698 of the 700 height, so the grid has room for 35 jobs; more would run out below the plate.
constexpr int kColumns = 5;
constexpr glm::vec2 kGridSize{940, 700};
constexpr glm::vec2 kEntrySize{176, 86};
constexpr float kGap = 8.0f;
constexpr float kGridTop = 48.0f;

/// Children 0 and 1 ring the entry in gold through their shadows while it is the chosen one.
void Highlight(GameObject& entry, const char* name, glm::vec2 offset, glm::vec4 colour, bool chosen) {
  GameObject& part = UiBuilder::Fill(entry, name);
  Image& image = part.AddComponent<Image>();
  image.color = colour;
  image.raycast_target = false;
  auto& shadow = part.AddComponent<Shadow>();
  shadow.effect_color = look::kGold;
  shadow.effect_distance = offset;
  // The shadow is added to unchosen entries too, only disabled, so moving the choice later takes
  // no more than switching it on or off.
  shadow.SetEnabled(chosen);
}

void Details(GameObject& entry, const JobEntry& job) {
  GameObject& details = UiBuilder::Fill(entry, "JobDetails");
  Text& title = Caption(details, "JobText", job.title, {0.5f, 1}, {0.5f, 1}, {0, -4}, {kEntrySize.x - 8, 38}, 14);
  title.SetBold(true);
  // The place names are read while the list is built, so both must be set in GameController by
  // then.
  Text& from = Caption(details, "LocationFromText", GameController::StartingLocation, {0, 0}, {0, 0}, {4, 24},
                       {80, 20}, 10);
  from.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  Caption(details, "Arrow", ">", {0.5f, 0}, {0.5f, 0}, {0, 24}, {12, 20}, 10);
  Text& to = Caption(details, "LocationToText", GameController::DestinationLocation, {1, 0}, {1, 0}, {-4, 24},
                     {80, 20}, 10);
  to.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
  Text& label = Caption(details, "RewardLabel", "REWARD", {0, 0}, {0, 0}, {4, 3}, {70, 20}, 12);
  label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  Text& reward = Caption(details, "RewardText", std::to_string(job.reward), {1, 0}, {1, 0}, {-6, 3}, {90, 22}, 17);
  reward.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
  reward.SetBold(true);
  reward.color = look::kGold;
}

void Entry(InterfaceParts& parts, GameObject& grid, const JobEntry& job, int index) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  // Index 7, for example, is column 2 and row 1: x = 10 + 184 * 2 = 378 and y = -48 - 94 = -142,
  // measured from the grid's top left corner.
  const glm::vec2 at{10.0f + (kEntrySize.x + kGap) * static_cast<float>(column),
                     -kGridTop - (kEntrySize.y + kGap) * static_cast<float>(row)};
  GameObject& entry = UiBuilder::Element(grid, "Job (" + std::to_string(index) + ")", {0, 1}, {0, 1}, at, kEntrySize);
  entry.AddComponent<Image>().color = {0.02f, 0.03f, 0.02f, 0.9f};
  Button& button = entry.AddComponent<Button>();
  // The index is captured by value, as the click comes long after this call has returned.
  OnClick(button, parts.play, [index](PlayController& p) { p.SelectJobCargo(index); });
  const bool chosen = index == GameController::CurrentJobIndex;
  // The cast holds only because jobs are listed in cargo kind order; animal kinds get a brown
  // face, the others a green one.
  const glm::vec4 face = IsAnimalCargo(static_cast<CargoItems>(index)) ? glm::vec4(0.32f, 0.22f, 0.10f, 0.95f)
                                                                        : glm::vec4(0.13f, 0.27f, 0.15f, 0.95f);
  // These two come before the details so that they become children 0 and 1. Their shadows are
  // offset to the lower right and the upper left, which together put gold on all four sides.
  Highlight(entry, "Face", {4, -4}, face, chosen);
  Highlight(entry, "Edge", {-4, 4}, face, chosen);
  Details(entry, job);
  auto& detail = entry.AddComponent<JobDetail>();
  detail.cargoItems = static_cast<CargoItems>(index);
  detail.JobReward = job.reward;
  // Appended in index order, so position i describes job i as long as the list was empty before
  // the build.
  parts.play.jobDetails.push_back(&detail);
}

void BuildConfirmColumn(InterfaceParts& parts, GameObject& panel) {
  PlayController& play = parts.play;
  Button& confirm = PressBox(panel, "LetsPlayBtn", "", {1, 0}, {1, 0}, {-20, 20}, {290, 72}, look::kButton);
  SendsOnClick(confirm, play, "LetsPlay");
  // Two faces of the button's full size lie on top of it, one for each state, with the unlocked
  // one shown at first. As plates they take no presses, so the button beneath gets the tap
  // whichever face is up.
  Image& unlocked = Plate(confirm.Owner(), "Unlocked", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {290, 72},
                          {0.15f, 0.5f, 0.18f, 1.0f});
  FillCaption(unlocked.Owner(), "Text", "LET'S PLAY", 28).SetBold(true);
  Image& locked = Plate(confirm.Owner(), "Locked", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {290, 72}, look::kButtonWarm);
  FillCaption(locked.Owner(), "Text", "WATCH A VIDEO\nTO UNLOCK THIS CARGO", 19).SetBold(true);
  locked.Owner().Hide();
  // Shown with the first choice of a job.
  confirm.Owner().Hide();
  play.LetsPlayBtn = &confirm.Owner();

  // The column is stacked from the bottom: the confirm button ends at 20 + 72 = 92, this plate
  // covers 104 to 168, and the request button starts at 186, so none of them overlap.
  Image& error = Plate(panel, "CantSelectAnimalError", {1, 0}, {1, 0}, {-20, 104}, {290, 64}, look::kButtonRed);
  FillCaption(error.Owner(), "Text", "ANIMAL JOBS NEED\nTHE ANIMAL TRAILER", 18).SetBold(true);
  error.Owner().Hide();
  play.CantSelectAnimalError = &error.Owner();

  Button& more = PressBox(panel, "requestmorejobitems", "ASK FOR MORE JOBS", {1, 0}, {1, 0}, {-20, 186}, {290, 50},
                          {0.08f, 0.08f, 0.08f, 0.88f}, 18);
  SendsOnClick(more, play, "requestmorejobitems");
}

}  // namespace

void BuildJobList(InterfaceParts& parts, const std::vector<JobEntry>& jobs) {
  PlayController& play = parts.play;
  GameObject& panel = FillPanel(parts.canvas, "JobCargoSelectionPanel", true);
  GameObject& grid = Plate(panel, "JobGrid", {0, 0.5f}, {0, 0.5f}, {10, 0}, kGridSize).Owner();
  Caption(grid, "Title", "CHOOSE A JOB", {0.5f, 1}, {0.5f, 1}, {0, -6}, {600, 38}, 28).SetBold(true);
  // Entries are added in list order, which fixes both their cells and their places in the
  // controller's `jobDetails`.
  for (std::size_t i = 0; i < jobs.size(); ++i) Entry(parts, grid, jobs[i], static_cast<int>(i));
  BuildConfirmColumn(parts, panel);
  panel.Hide();
  play.JobCargoSelectionPanel = &panel;
}

}  // namespace fm
