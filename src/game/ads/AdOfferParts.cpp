/*
 * Small helpers for offers that pay with a video: padding counts, writing labels, showing or
 * hiding objects and running a timed result panel. Each reference is resolved just before use and
 * skipped when it yields null, so a partly wired screen still works.
 */
#include "game/ads/AdOfferParts.h"

#include "game/ads/AdsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace fm::ad_unlock {

std::string TwoDigits(int count) {
  std::string digits = std::to_string(count);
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
  // An index past the end shows nothing, so callers may pass a position without checking it first.
  if (index >= objects.size()) return;
  if (GameObject* o = objects[index].Get()) o->Show();
}

// Everything comes in by value because the routine outlives the call that started it.
Routine ShowResultCo(ResultPanel view, std::string title, std::string description, Ref<AudioSource> source,
                     std::shared_ptr<const AudioClip> sound) {
  if (Text* t = view.title.Get()) t->SetText(title);
  if (Text* t = view.description.Get()) t->SetText(description);
  if (AudioSource* s = source.Get()) {
    s->clip = std::move(sound);
    s->Play();
  }
  if (GameObject* p = view.panel.Get()) p->Show();
  co_await WaitRealSeconds{kResultSeconds};
  // Resolved again, since the panel may have been destroyed during the wait.
  if (GameObject* p = view.panel.Get()) p->Hide();
  AdsManager::Instance().RewardedAdFor = "";
}

}  // namespace fm::ad_unlock
