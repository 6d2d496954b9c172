#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// On every trailer: the loads it can carry, shown as a preview while the job is chosen and then
/// cut down to the chosen one, which the easy mode fixes to the trailer.
class VehicleCargoSetup final : public Component {
 public:
  /// Every load the trailer can carry; each object is named by its cargo kind.
  std::vector<Ref<GameObject>> MyCargoItems;
  /// Shows the trailer while the job is chosen.
  Ref<GameObject> CargoSelectionCamera;

  /// Hides every load, then shows those named `cargoname`; nothing is removed.
  void ShowCargo(std::string_view cargoname);
  /// Keeps only the loads named `cargoitemname`, shown, and destroys the rest; in the easy mode
  /// the kept load is fixed to the trailer 2 s later.
  void SetupCargo(std::string_view cargoitemname);
  /// Waits 2 s of real time, then destroys every rigid body of `CargoItem`: its pieces join the
  /// trailer's body and can no longer fall off.
  Routine ModeSetupCo(Ref<GameObject> CargoItem);

  void DeclareSceneReferences(SceneReferenceList& list) const override;
};

}  // namespace fm
