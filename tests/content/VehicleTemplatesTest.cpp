/*
 * Creates the vehicle and trailer templates one at a time and checks that they are complete,
 * distinct and carry the right loads. Each test makes an object by its numbered path, inspects its
 * children and components, and destroys it before making the next, so lookups and counts concern
 * one object at a time. The figures are read from the default content folder and supply the
 * expected kinds and counts.
 */
#include "content/vehicles/VehicleTemplates.h"

#include <gtest/gtest.h>

#include <set>

#include "content/GameContent.h"
#include "content/vehicles/CargoLoads.h"
#include "game/drive/CargoItems.h"
#include "game/drive/TrailerAttach.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "game/drive/TruckPlayer.h"
#include "game/drive/VehicleCargoSetup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class VehicleTemplatesTest : public ::testing::Test {
 protected:
  // Templates can be created by path only after the content is registered. No scene is loaded, so
  // the objects are checked as the templates make them.
  VehicleTemplatesTest() { game.RegisterContent(); }
  GameObject* Create(const std::string& path) { return game.GetEngine().Templates().Create(path); }

  GameHarness game;
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
};

TEST_F(VehicleTemplatesTest, FiveVehiclesEachWithEveryTruckPlayerFieldSet) {
  ASSERT_EQ(figures.tractors.size(), 5u);
  ASSERT_EQ(figures.trailers.size(), 4u);
  // One past the last vehicle must be absent, so a sixth template cannot be added without this
  // test being extended.
  EXPECT_FALSE(game.GetEngine().Templates().Has(VehicleTemplatePath(6)));
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(VehicleTemplatePath(n));
    GameObject* vehicle = Create(VehicleTemplatePath(n));
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->CompareTag("Player"));
    EXPECT_NE(vehicle->GetComponent<VehicleController>(), nullptr);
    auto* truck = vehicle->GetComponent<TruckPlayer>();
    ASSERT_NE(truck, nullptr);
    // Each point must be set and must also lie under this vehicle. Comparing roots catches a
    // reference that is filled in but leads to another object.
    for (const Ref<GameObject>* point : {&truck->OldWheelcamPos, &truck->FrontCameraPosition, &truck->RightSideCameraPoition,
                                         &truck->LeftSideCameraPosition, &truck->TopCameraPosition,
                                         &truck->WheelCameraPosition, &truck->MyEagle}) {
      ASSERT_TRUE(*point);
      EXPECT_EQ(&(*point)->Root(), vehicle) << (*point)->Name();
    }
    EXPECT_FALSE(truck->MyEagle->ActiveSelf()) << "the eagle's slot waits for the preference";
    for (const Ref<GameObject>* mirror : {&truck->SideMirrorLeft, &truck->SideMirrorRight}) {
      ASSERT_TRUE(*mirror);
      EXPECT_FALSE((*mirror)->ActiveSelf());
      auto* camera = (*mirror)->GetComponent<Camera>();
      ASSERT_NE(camera, nullptr) << (*mirror)->Name();
      // Without a target of its own the mirror's camera would have no texture to draw into.
      ASSERT_NE(camera->target, nullptr) << "a mirror draws into a texture";
      EXPECT_TRUE(camera->target->IsRenderTarget());
    }
    EXPECT_EQ(truck->SideMirrorLeft->Name(), "SideMirrorLeft");
    EXPECT_EQ(truck->SideMirrorRight->Name(), "SideMirrorRight");
    // One mount and one camera setting for each of the four trailers, so a new trailer needs an
    // entry in both lists.
    ASSERT_EQ(truck->TrailersPos.size(), 4u);
    ASSERT_EQ(truck->_TrailerCameraConfigure.size(), 4u);
    for (const Ref<GameObject>& mount : truck->TrailersPos) EXPECT_TRUE(mount);
    for (const TrailerCameraConfigure& config : truck->_TrailerCameraConfigure) {
      EXPECT_GT(config.TrolleyCamDistance, truck->CamDistance) << "a trailer needs the camera further back";
    }
    GameObject* anchor = vehicle->FindChild("Anchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(anchor->CompareTag("Anchor"));
    // The names are matched as strings, so their spelling has to stay the same as in the
    // templates. The holders start hidden, which leaves the lamps dark on a new vehicle.
    for (const char* holder : {"LowHeadLightHodler", "HighHeadLightHodler", "BrakeLightHolder", "ReverseLightHolder"}) {
      GameObject* lamps = vehicle->FindChild(holder);
      ASSERT_NE(lamps, nullptr) << holder;
      EXPECT_FALSE(lamps->ActiveSelf()) << holder;
      EXPECT_GT(lamps->GetComponentsInChildren<MeshRenderer>(true).size(), 0u) << holder;
    }
    game.GetEngine().DestroyImmediate(*vehicle);
  }
}

TEST_F(VehicleTemplatesTest, TheVehiclesLookClearlyDifferent) {
  // Sets drop duplicates, so a size of five means that no two vehicles share the value. Floats are
  // compared exactly here, so even a tiny difference in colour or radius counts as distinct.
  std::set<std::tuple<float, float, float>> colours;
  std::set<float> rear_wheels;
  std::set<std::string> features;
  for (int n = 1; n <= 5; ++n) {
    GameObject* vehicle = Create(VehicleTemplatePath(n));
    ASSERT_NE(vehicle, nullptr);
    const glm::vec4 c = vehicle->FindChild("Body")->GetComponent<MeshRenderer>()->material.color;
    colours.insert({c.r, c.g, c.b});
    rear_wheels.insert(vehicle->FindChild("WheelRL")->GetComponent<WheelCollider>()->radius);
    // Builds a key from the parts present: a vehicle with a cab and weights but no beacon gives
    // "CabGlass-FrontWeights", and one with none of them gives "---".
    std::string look;
    for (const char* part : {"CabGlass", "Beacon", "FrontWeights"}) look += vehicle->FindChild(part) ? part : "-";
    features.insert(look);
    game.GetEngine().DestroyImmediate(*vehicle);
  }
  EXPECT_EQ(colours.size(), 5u);
  EXPECT_EQ(rear_wheels.size(), 5u);
  // Four different keys among five vehicles lets one pair share the same set of parts.
  EXPECT_GE(features.size(), 4u) << "open and closed cabs, beacons, front weights";
}

TEST_F(VehicleTemplatesTest, FourTrailersEachCouplingAndCarryingLoadsOfRigidCargoPieces) {
  // Gathers the kinds over all four trailers, while the names set below is started afresh for each
  // one.
  std::set<CargoItems> carried;
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(TrailerTemplatePath(n));
    GameObject* trailer = Create(TrailerTemplatePath(n));
    ASSERT_NE(trailer, nullptr);
    EXPECT_NE(trailer->GetComponent<TrailerScriptUpdated>(), nullptr);
    GameObject* hitch = trailer->FindChild("HitchMarker");
    ASSERT_NE(hitch, nullptr);
    EXPECT_NE(hitch->GetComponent<TrailerAttach>(), nullptr);
    EXPECT_NE(trailer->FindChild("PointerArrowAndLines"), nullptr);
    auto* setup = trailer->GetComponent<VehicleCargoSetup>();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->CargoSelectionCamera);
    EXPECT_NE(setup->CargoSelectionCamera->GetComponent<Camera>(), nullptr);
    EXPECT_FALSE(setup->CargoSelectionCamera->ActiveSelf());

    // Template numbers start at 1 and the figures at 0, so trailer 1 is read from index 0. It is
    // the one animal trailer.
    const bool animal_trailer = figures.trailers[static_cast<std::size_t>(n - 1)].kind == "animal";
    EXPECT_EQ(animal_trailer, n == 1);
    std::set<std::string> names;
    for (const Ref<GameObject>& item : setup->MyCargoItems) {
      ASSERT_TRUE(item);
      SCOPED_TRACE(item->Name());
      const std::optional<CargoItems> kind = CargoItemByName(item->Name());
      ASSERT_TRUE(kind.has_value()) << "each load is named by its cargo kind";
      // The second value of insert is false when the name is already there, which is how a
      // repeated load is caught.
      EXPECT_TRUE(names.insert(item->Name()).second) << "one load per kind";
      // Reads as "if it is an animal, this must be the animal trailer". Other cargo passes on any
      // trailer, the animal one included.
      EXPECT_TRUE(!IsAnimalCargo(*kind) || animal_trailer) << "animals ride only the animal trailer";
      carried.insert(*kind);
      EXPECT_FALSE(item->ActiveSelf());
      EXPECT_EQ(item->Parent(), trailer);
      // The pieces are made when the load is first shown.
      item->Show();
      // At least two pieces are needed, so a load cannot be a single block. Counting before the
      // load is shown would come too early.
      ASSERT_GT(item->ChildCount(), 1u);
      for (std::size_t i = 0; i < item->ChildCount(); ++i) {
        GameObject& piece = item->Child(i);
        // The tag has to be on the piece itself, because code that looks for loads compares the
        // tag of the body's own object.
        EXPECT_TRUE(piece.CompareTag("Cargo")) << piece.Name();
        EXPECT_NE(piece.GetComponent<RigidBody>(), nullptr) << piece.Name();
        EXPECT_NE(piece.GetComponent<Collider>(), nullptr) << piece.Name();
        EXPECT_GT(piece.GetComponentsInChildren<MeshRenderer>(true).size(), 0u) << piece.Name();
      }
      // Hidden again before the next load, so the loads are shown one at a time.
      item->Hide();
    }
    if (animal_trailer) {
      // The check above only keeps animals off the other trailers. This one makes sure that the
      // animal trailer really offers all five.
      for (CargoItems animal : {CargoItems::Pig, CargoItems::Cow, CargoItems::Horse, CargoItems::Goat, CargoItems::Buffalo}) {
        EXPECT_TRUE(names.contains(std::string(CargoItemName(animal))));
      }
    }
    game.GetEngine().DestroyImmediate(*trailer);
  }
  // A kind carried by several trailers counts once in the set, so equal sizes mean that no cargo
  // kind is left without a trailer. A new kind fails here until some trailer carries it.
  EXPECT_EQ(carried.size(), static_cast<std::size_t>(kCargoItemCount)) << "every cargo kind has a trailer that carries it";
}

}  // namespace
}  // namespace fm
