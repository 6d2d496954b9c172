#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AudioClip;
class AudioSource;
class Text;

/// Four rewarded videos in one run remove the adverts until the game is closed; the count
/// starts again in every run.
class RemoveAdsWithAdManager final : public Component {
 public:
  static inline bool IsFirstTime = true;
  static inline int NoOfRemainingAdsToRemoveAds = 0;
  static constexpr int kVideosNeeded = 4;

  std::vector<Ref<GameObject>> RemoveAdsBtns;
  /// Element 0 opens by itself until the watch button has been pressed once.
  std::vector<Ref<GameObject>> RemoveAdsPopups;
  std::vector<Ref<Text>> RemainingAdsDecTexts;
  Ref<GameObject> RemoveAdsResultPanel;
  Ref<Text> RemoveAdsResultPanelText;
  Ref<Text> RemoveAdsResultPanelDecText;
  std::shared_ptr<const AudioClip> ErrorSfx;
  std::shared_ptr<const AudioClip> SuccessSfx;

  void WatchAdToRemoveAds();
  Routine RemoveAds_AdResult(bool result);

  /// "WATCH '04' VIDEO AD's AND ..." for `remaining` videos.
  static std::string CountDescription(int remaining);

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void ShowCount();
  Ref<AudioSource> audioSource;
};

}  // namespace fm
