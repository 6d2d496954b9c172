#include "content/scenes/playmode/AdBreakPanels.h"

#include "content/scenes/playmode/InterfaceKit.h"
#include "game/ads/AdBrake.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

void BuildAdBreak(InterfaceParts& parts) {
  Image& alert = Plate(parts.canvas, "AdBreakAlertPopup", {0.5f, 1}, {0.5f, 1}, {0, -96}, {380, 60}, look::kCover);
  Text& countdown = FillCaption(alert.Owner(), "AdBreakCountDownText", "AD BRAKE IN 10", 26);
  countdown.SetBold(true);
  countdown.color = look::kGold;
  alert.Owner().Hide();

  // Over the loading cover too: nothing of the drive can be pressed during the break.
  GameObject& cover = FillPanel(parts.canvas, "AdBreakPanel", false);
  cover.AddComponent<Image>().color = {0.04f, 0.05f, 0.04f, 0.85f};
  Caption(cover, "AdBreakText", "AD BREAK", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 70}, 40).SetBold(true);

  // On an object of its own, which stays active while the pop-up and the cover come and go.
  auto& brake = parts.engine.CreateObject("AdBrake").AddComponent<AdBrake>();
  brake.AdBreakAlertPopup = &alert.Owner();
  brake.AdBreakCountDownText = &countdown;
  brake.AdBreakPanel = &cover;
  parts.play._adBrake = &brake;
}

}  // namespace fm
