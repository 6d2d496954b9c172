/*
 * Writes the online time still needed for offline play into a label. The text is worked out when
 * the component is enabled and does not tick while it stays visible.
 */
#include "game/ads/OfflinePlayModeInfoReciever.h"

#include <cstdio>
#include <string>

#include "game/ads/AdsManager.h"
#include "platform/core/SceneReferences.h"
#include "platform/ui/Text.h"

namespace fm {

std::string OfflinePlayModeInfoReciever::TimeLeft(int remaining) {
  // Whole hours are taken out of the minutes: 125 seconds gives 02 : 05, and 3725 gives 62 - 60 =
  // 2 minutes and 5 seconds.
  const int minutes = remaining / 60 - (remaining / 3600) * 60;
  const int seconds = remaining % 60;
  char text[64];
  std::snprintf(text, sizeof text, "Offline Play Mode Will Be Activated In: %02d : %02d", minutes, seconds);
  return text;
}

void OfflinePlayModeInfoReciever::OnEnabled() {
  const AdsManager& ads = AdsManager::Instance();
  if (TimeLeftText != nullptr) TimeLeftText->SetText(TimeLeft(ads.timetoactivateofflineplaymode - ads.currentgameplaytime));
}

void OfflinePlayModeInfoReciever::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("TimeLeftText", TimeLeftText);
}

}  // namespace fm
