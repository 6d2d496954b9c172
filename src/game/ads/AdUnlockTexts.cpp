/*
 * Formats counts, fills labels, switches objects and presents an offer's result. Nothing here
 * waits or keeps state, and references that resolve to null are skipped one by one.
 */
#include "game/ads/AdUnlockTexts.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace fm::ad_unlock {

std::string TwoDigits(int count) {
  std::string digits = std::to_string(count);
  // A single digit gains a leading zero, so 7 becomes "07", while 12 stays as it is.
  if (count >= 0 && digits.size() < 2) digits.insert(0, 1, '0');
  return digits;
}

void WriteAll(const std::vector<Ref<Text>>& texts, const std::string& text) {
  for (const Ref<Text>& label : texts) {
    if (Text* t = label.Get()) t->SetText(text);
  }
}

void HideAll(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& object : objects) {
    if (GameObject* o = object.Get()) o->Hide();
  }
}

void Show(const std::vector<Ref<GameObject>>& objects, std::size_t index) {
  if (index >= objects.size()) return;
  if (GameObject* o = objects[index].Get()) o->Show();
}

// Texts and sound are set before the panel appears, so it never opens with an earlier result. It
// stays open: hiding it is left to the caller.
void ShowResult(const Ref<GameObject>& panel, const Ref<Text>& title, const Ref<Text>& description,
                const std::string& title_text, const std::string& description_text, const Ref<AudioSource>& source,
                const std::shared_ptr<const AudioClip>& sound) {
  if (Text* t = title.Get()) t->SetText(title_text);
  if (Text* t = description.Get()) t->SetText(description_text);
  if (AudioSource* s = source.Get()) {
    s->clip = sound;
    s->Play();
  }
  if (GameObject* p = panel.Get()) p->Show();
}

}  // namespace fm::ad_unlock
