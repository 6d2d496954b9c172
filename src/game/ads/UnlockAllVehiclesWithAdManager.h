#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AudioClip;
class AudioSource;
class GamePlayUIController;
class Text;

/// Twenty rewarded videos, counted across runs, unlock every vehicle for good.
class UnlockAllVehiclesWithAdManager final : public Component {
 public:
  Ref<GamePlayUIController> gamePlayUIController;
  std::string VehicleType = "TRACTORS";
  std::vector<Ref<GameObject>> UnlockAllVehiclesBtns;
  /// Element 0 opens by itself until the watch button has been pressed once.
  std::vector<Ref<GameObject>> UnlockAllVehiclesPopups;
  std::vector<Ref<Text>> RemainingAdsDecTexts;
  Ref<GameObject> UnlockAllVehiclesResultPanel;
  Ref<Text> UnlockAllVehiclesResultPanelText;
  Ref<Text> UnlockAllVehiclesResultPanelDecText;
  std::shared_ptr<const AudioClip> ErrorSfx;
  std::shared_ptr<const AudioClip> SuccessSfx;

  void WatchAdToUnlockAllVehicles();
  Routine UnlockAllVehicles_AdResult(bool result);

  std::string CountDescription(int remaining) const;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void ShowCount(int remaining);
  Ref<AudioSource> audioSource;
};

}  // namespace fm
