/*
 * Switches a trailer's loads by comparing object names with a cargo name. ShowCargo can be called
 * repeatedly, but SetupCargo destroys what does not match, so later previews can only show what it
 * kept.
 */
#include "game/drive/VehicleCargoSetup.h"

#include "game/data/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/physics/RigidBody.h"

namespace fm {

void VehicleCargoSetup::ShowCargo(std::string_view cargoname) {
  for (const Ref<GameObject>& item : MyCargoItems) {
    if (GameObject* load = item.Get()) load->Hide();
  }
  for (const Ref<GameObject>& item : MyCargoItems) {
    GameObject* load = item.Get();
    if (load != nullptr && load->Name() == cargoname) load->Show();
  }
}

void VehicleCargoSetup::SetupCargo(std::string_view cargoitemname) {
  Engine& engine = GetEngine();
  for (const Ref<GameObject>& item : MyCargoItems) {
    GameObject* load = item.Get();
    if (load == nullptr) continue;
    // A name that matches no load leaves the trailer empty, because every load then takes the
    // destroying branch.
    if (load->Name() == cargoitemname) {
      load->Show();
      if (GameController::ToughOrEasyMode == "Easy") StartRoutine(ModeSetupCo(load), "ModeSetupCo");
    } else {
      engine.DestroyImmediate(*load);
    }
  }
}

Routine VehicleCargoSetup::ModeSetupCo(Ref<GameObject> CargoItem) {
  co_await WaitRealSeconds{2.0};
  // Looked up again after the wait, since the load may have been destroyed meanwhile.
  GameObject* load = CargoItem.Get();
  if (load == nullptr) co_return;
  for (RigidBody* body : load->GetComponentsInChildren<RigidBody>(true)) GetEngine().DestroyImmediate(*body);
}

void VehicleCargoSetup::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("MyCargoItems", MyCargoItems);
  list.Require("CargoSelectionCamera", CargoSelectionCamera);
}

}  // namespace fm
