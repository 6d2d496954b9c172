#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AudioSource;
class Button;
class Text;

/// The eagle companion's lock and switch: locked until three rewarded videos have been watched
/// (the count is stored), then a pair of on and off buttons shows or hides the eagles it knows
/// and stores the choice, which the drive's own eagle honours too.
class EagleManager final : public Component {
 public:
  std::vector<Ref<GameObject>> Eagles;
  Ref<GameObject> EaglePopUp;
  /// Shown while locked (text and watch button), and once unlocked (the on/off pair).
  Ref<GameObject> EagleAdsInfoHolder;
  Ref<GameObject> EagleOnOffHolder;
  Ref<GameObject> EagleAdRewardedOrNotPanel;
  Ref<Button> EagleOnBtn;
  Ref<Button> EagleOffBtn;
  Ref<AudioSource> EagleSfx;
  Ref<Text> EagleRemainingAdsText;
  Ref<Text> EagleAdRewardedOrNotPanelText;

  /// Asks for a rewarded video whose result comes back to EagleRewardedOrNotCo.
  void AdForEagle();
  /// Waits in game time: a paused game holds it.
  Routine EagleRewardedOrNotCo(bool result);
  /// Opens (choosing the holder first) or closes the pop-up.
  void EaglePopUpOnOff(bool OnOrOff);
  void EagleOnOff(bool OnOrOff);
  void PlayBtnSfx();

  /// "WATCH 03 VIDEO ADS TO LET\n..." ending in `vehicles` ("TRUCKS" or "TRACTORS").
  static std::string RemainingAdsText(int remaining, const std::string& vehicles);

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void SetHolders();
  void ShowEagles(bool shown);
  void SetButtons(bool on);
  void PlayCry();
};

}  // namespace fm
