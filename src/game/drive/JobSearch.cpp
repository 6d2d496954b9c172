/*
 * Plays the job search as a chain of delayed steps that begins anew each time the object is
 * enabled. OnEnabled arms the collider of the start location's marker and, after a delay,
 * OnCollider switches the beam on. Their contact enters OnTriggerEnter, which lights the marker,
 * and one second later Found announces the job and hides this object. Without a matching marker
 * the chain stops at the beam.
 */
#include "game/drive/JobSearch.h"

#include "game/data/GameController.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/PolygonCollider2D.h"

namespace fm {

namespace {
void SetMarker(GameObject& marker, bool collider, bool shown) {
  if (auto* box = marker.GetComponent<BoxCollider2D>()) box->SetEnabled(collider);
  // The image goes dark even on the marker being armed; OnTriggerEnter lights it when the beam
  // arrives.
  if (auto* image = marker.GetComponent<Image>()) image->SetEnabled(false);
  marker.SetActive(shown);
}
}  // namespace

void JobSearch::OnEnabled() {
  if (number >= 0 && number < static_cast<int>(Countries.size())) {
    if (GameObject* old = Countries[static_cast<std::size_t>(number)].Get()) SetMarker(*old, false, false);
  }
  SetBeam(false);
  number = -1;
  for (std::size_t i = 0; i < Countries.size(); ++i) {
    const GameObject* marker = Countries[i].Get();
    // The loop runs on after a match, so of two markers with the same name the later one wins.
    if (marker != nullptr && marker->Name() == GameController::StartingLocation) number = static_cast<int>(i);
  }
  if (number < 0) {
    Log::Warning("JobSearch: no marker for the start location \"", GameController::StartingLocation,
                 "\"; the search finds nothing");
  } else if (GameObject* marker = Countries[static_cast<std::size_t>(number)].Get()) {
    SetMarker(*marker, true, true);
  }
  // Two or three whole seconds, so the search looks like it takes a moment.
  Invoke("OnCollider", static_cast<float>(GetEngine().Rng().Range(2, 4)), [this] { OnCollider(); });
  if (GameObject* taken = JobTaken.Get()) taken->Hide();
}

void JobSearch::OnCollider() { SetBeam(true); }

void JobSearch::OnTriggerEnter(GameObject& other) {
  // Off first, so the beam reaches no further marker during the second before Found.
  SetBeam(false);
  if (auto* image = other.GetComponent<Image>()) image->SetEnabled(true);
  Invoke("Found", 1.0f, [this] { Found(); });
}

void JobSearch::Found() {
  AudioController::Instance().PlaySFX("Achievement");
  if (GameObject* taken = JobTaken.Get()) taken->Show();
  Owner().Hide();
}

void JobSearch::SetBeam(bool enabled) {
  if (auto* beam = Owner().GetComponent<PolygonCollider2D>()) beam->SetEnabled(enabled);
}

void JobSearch::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("Countries", Countries);
  list.Require("JobTaken", JobTaken);
}

}  // namespace fm
