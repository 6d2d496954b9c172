/*
 * Keeps one alpha value in the preferences and spreads it over the slider, the listed images and
 * texts and the toggle button. On creation the stored alpha is applied first, then the first-time
 * flag decides how slider and button start, and after that the flag is ended. Later, slider moves
 * come in through SetTransparency() and button taps through ToggleTransparencySlider().
 */
#include "game/menu/Transparency.h"

#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

void Transparency::OnCreated() {
  const float stored = pref::Transparency.Get();
  SetTransparency(stored);
  // Read before FirstTimeSlider() sets the flag to "Yes"; the other way round the slider would
  // start closed even the first time.
  const bool first = pref::TransparencyFirstTime.Is("No");
  ColourButton(first ? 0.5f : 1.0f);
  if (TransparencySlider != nullptr) TransparencySlider->Owner().SetActive(first);
  FirstTimeSlider();
}

void Transparency::SetTransparency(float alpha) {
  pref::Transparency.Set(alpha);
  // Without notifying: the slider's own listener is this operation.
  if (TransparencySlider != nullptr) TransparencySlider->SetValueWithoutNotify(alpha);
  for (Image* image : PanelAllImagesComp) {
    if (image != nullptr) image->color.a = alpha;
  }
  for (Text* text : PanelAllTextComp) {
    if (text != nullptr) text->color.a = alpha;
  }
}

void Transparency::ToggleTransparencySlider() {
  AudioController::Instance().PlaySFX("BtnClick");
  if (TransparencySlider == nullptr) return;
  const bool open = TransparencySlider->Owner().ActiveSelf();
  ColourButton(open ? 1.0f : 0.5f);
  TransparencySlider->Owner().SetActive(!open);
}

void Transparency::FirstTimeSlider() {
  if (pref::TransparencyFirstTime.Is("No")) pref::TransparencyFirstTime.Set("Yes");
}

void Transparency::ColourButton(float grey) {
  if (TransparencyButton == nullptr) return;
  // The alpha comes from the store, so a new one must be stored before this runs. Grey 0.5 goes
  // with an open slider, 1.0 with a closed one.
  const glm::vec4 colour(grey, grey, grey, pref::Transparency.Get());
  TransparencyButton->color = colour;
  GameObject& button = TransparencyButton->Owner();
  if (button.ChildCount() > 0) {
    if (Image* icon = button.Child(0).GetComponent<Image>()) icon->color = colour;
  }
}

void Transparency::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("TransparencyButton", TransparencyButton);
  list.Require("TransparencySlider", TransparencySlider);
  list.Require("PanelAllImagesComp", PanelAllImagesComp);
  list.Require("PanelAllTextComp", PanelAllTextComp);
}

}  // namespace fm
