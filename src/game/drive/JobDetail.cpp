/*
 * Writes the static route and the entry's own reward into the job card's labels when the component
 * is created, so later changes to either do not reach the labels.
 */
#include "game/drive/JobDetail.h"

#include <string>

#include "game/data/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {
void SetLabel(GameObject& details, std::string_view name, const std::string& value) {
  GameObject* label = details.FindChild(name);
  // Skips the label when the child or its Text is missing.
  if (Text* text = label ? label->GetComponent<Text>() : nullptr) text->SetText(value);
}
}  // namespace

void JobDetail::OnCreated() {
  GameObject* details = Owner().FindChild("JobDetails");
  if (details == nullptr) return;
  SetLabel(*details, "LocationFromText", GameController::StartingLocation);
  SetLabel(*details, "LocationToText", GameController::DestinationLocation);
  SetLabel(*details, "RewardText", std::to_string(JobReward));
}

}  // namespace fm
