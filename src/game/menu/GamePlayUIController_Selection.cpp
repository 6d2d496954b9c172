/*
 * Takes the player through the choice of trailer, start and destination. Picking an item changes
 * only this menu's own fields and the look of the screen; the confirm step copies the choice into
 * GameController's static fields and opens the next screen. Trailer and start also need a stored
 * "Yes": without it the confirm step asks for a rewarded video and stays where it is. The matching
 * UnlockedOrNot method then takes the result and stores the unlock, after which the player
 * confirms again.
 */
#include <string>

#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr const char* kUnlockFailed = "- AD SKIPPED OR NOT AVAILABLE\n- CHECK INTERNET CONNECTION";

/// Shows the "Unlocked" or the "Locked" face of a confirm button.
void ShowFace(const Ref<GameObject>& button, bool unlocked) {
  // Exactly one face is active afterwards; a missing button or child is skipped.
  GameObject* b = button.Get();
  if (b == nullptr) return;
  if (GameObject* face = b->FindChild("Unlocked")) face->SetActive(unlocked);
  if (GameObject* face = b->FindChild("Locked")) face->SetActive(!unlocked);
}

void SetMarkText(GameObject& mark, std::string_view text) {
  if (GameObject* label = mark.FindChild("StartOrFinishText")) {
    if (Text* t = label->GetComponent<Text>()) t->SetText(std::string(text));
  }
}

// The tag is set before the video is requested, so it is in place however soon the result comes.
// ShowRewardedResult clears it again.
void RequestUnlockVideo(const char* reward_type) {
  AdsManager& ads = AdsManager::Instance();
  ads.RewardedAdFor = reward_type;
  ads.ShowRewardedVideoAd(true);
}

}  // namespace

void GamePlayUIController::SelectTrailer(int leftright) {
  PlaySfx("BtnClick");
  const int count = static_cast<int>(Trailers.size());
  // With no trailers there is nothing to index, and the wrap below could not give a valid number.
  if (count == 0) return;
  // The old model is hidden before the number changes, since afterwards its index would be lost.
  if (CurrentTrailer >= 1 && CurrentTrailer <= count) SetShown(Trailers[static_cast<std::size_t>(CurrentTrailer - 1)], false);
  CurrentTrailer += leftright;
  // With 3 trailers, going on from 3 gives 4 and wraps to 1; going back from 1 gives 0 and wraps
  // to 3.
  if (CurrentTrailer < 1) CurrentTrailer = count;
  if (CurrentTrailer > count) CurrentTrailer = 1;
  SetShown(Trailers[static_cast<std::size_t>(CurrentTrailer - 1)], true);
  TrailerUnlockStatus();
}

void GamePlayUIController::TrailerUnlockStatus() {
  const StringKey key = pref::TrailerIsUnlocked(CurrentTrailer);
  // A trailer seen for the first time gets its default stored before the status is read.
  key.WriteDefaultIfMissing();
  ShowFace(TrailerPlayerBtn, key.Is("Yes"));
}

void GamePlayUIController::SelectTrailerAndGo() {
  PlaySfx("BtnClick");
  // Asks the stored status again and does not rely on the face the button shows.
  if (!pref::TrailerIsUnlocked(CurrentTrailer).Is("Yes")) {
    RequestUnlockVideo("UnlockTrailer");
    return;
  }
  GameController::CurrentTrailer = CurrentTrailer;
  SetShown(TrailerSlectionPanel, false);
  SetShown(LocationPanel, true);
  StartMiniAdRequest();
}

// An ordinary function, not a coroutine: sound, save and button face are done during the call, and
// only the pop-up with its wait is left to the returned Routine.
Routine GamePlayUIController::TrailerUnlockedOrNot(bool isrewarded) {
  if (!isrewarded) {
    PlaySfx("Error");
    return ShowRewardedResult("<color=red>ERROR</color>", kUnlockFailed);
  }
  PlaySfx("Achievement");
  std::string description = "Trailer No 0" + std::to_string(CurrentTrailer) + " IS UNLOCKED";
  // The unlock goes to the trailer on show when the result arrives.
  pref::TrailerIsUnlocked(CurrentTrailer).Set("Yes");
  ShowFace(TrailerPlayerBtn, true);
  return ShowRewardedResult("<color=lime>CONGRATULATIONS</color>", std::move(description));
}

void GamePlayUIController::SelectLocation(std::string_view obj) {
  PlaySfx("BtnClick");
  StartingLocation = obj;
  const StringKey key = pref::LocationIsUnlocked(StartingLocation);
  key.WriteDefaultIfMissing();
  ShowFace(LocationSelectedBtn, key.Is("Yes"));
  for (const Ref<Button>& button : StartingLocationBtns) {
    // The chosen button goes dead and the others come alive, so the previous choice can be picked
    // again.
    if (Button* b = button.Get()) b->SetInteractable(b->Owner().Name() != StartingLocation);
  }
  for (const Ref<GameObject>& mark : StartingLocationHighlighting) {
    if (GameObject* m = mark.Get()) m->SetActive(m->Name() == StartingLocation);
  }
  SetShown(LocationSelectedBtn, true);
}

void GamePlayUIController::LocationSelected() {
  PlaySfx("BtnClick");
  if (!pref::LocationIsUnlocked(StartingLocation).Is("Yes")) {
    RequestUnlockVideo("UnlockLocation");
    return;
  }
  GameController::StartingLocation = StartingLocation;
  // A drive cannot end where it starts.
  for (const Ref<Button>& button : DestinationLocationBtns) {
    // Also turns the other buttons back on, so a place hidden for an earlier start returns when
    // the start changes.
    if (Button* b = button.Get()) b->Owner().SetActive(b->Owner().Name() != StartingLocation);
  }
  for (const Ref<GameObject>& mark : DestinationLocationHighlighting) {
    GameObject* m = mark.Get();
    if (m == nullptr) continue;
    const bool start = m->Name() == StartingLocation;
    // Resets the marks to the start alone, which also wipes a "FINISH" left from an earlier visit.
    m->SetActive(start);
    SetMarkText(*m, start ? "START" : "");
  }
  SetShown(LocationPanel, false);
  SetShown(DestinationPanel, true);
}

Routine GamePlayUIController::LocationUnlockedOrNot(bool isrewarded) {
  if (!isrewarded) {
    PlaySfx("Error");
    return ShowRewardedResult("<color=red>ERROR</color>", kUnlockFailed);
  }
  PlaySfx("Achievement");
  std::string description = "LOCATION: " + StartingLocation + " IS UNLOCKED";
  pref::LocationIsUnlocked(StartingLocation).Set("Yes");
  ShowFace(LocationSelectedBtn, true);
  return ShowRewardedResult("<color=lime>CONGRATULATIONS</color>", std::move(description));
}

// Destinations have no lock, so the confirm button needs no face here.
void GamePlayUIController::SelectDestination(std::string_view obj) {
  PlaySfx("BtnClick");
  DestinationLocation = obj;
  SetShown(DestinationSelectedBtn, true);
  for (const Ref<Button>& button : DestinationLocationBtns) {
    if (Button* b = button.Get()) b->SetInteractable(b->Owner().Name() != DestinationLocation);
  }
  for (const Ref<GameObject>& mark : DestinationLocationHighlighting) {
    GameObject* m = mark.Get();
    if (m == nullptr) continue;
    if (m->Name() == DestinationLocation) {
      m->Show();
      SetMarkText(*m, "FINISH");
    } else if (m->Name() != StartingLocation) {
      // The start's mark is passed over and keeps its "START". With start A and the finish moved
      // from B to C, B is hidden and blanked, C reads "FINISH" and A is untouched.
      m->Hide();
      SetMarkText(*m, "");
    }
  }
}

void GamePlayUIController::DestinationSelected() {
  AdsManager::Instance().ShowBanner(1);
  PlaySfx("BtnClick");
  // The last of the three values handed to the drive; trailer and start were stored by the earlier
  // confirm steps.
  GameController::DestinationLocation = DestinationLocation;
  SetShown(DestinationPanel, false);
  SetShown(SearchingJobPanel, true);
  SetShown(JobSearchObj, true);
}

}  // namespace fm
