/*
 * Checks that cargo pieces behave as loose physical bodies on a trailer: they settle on the bed,
 * fall off when it is rolled over and stay on while it is towed gently. The yard supplies the
 * simulated game, the ground and the vehicle figures; a test makes a trailer from its template,
 * finds a load in the trailer's cargo setup, shows it and lets simulated time pass. Distance off
 * the bed is measured in the load's own space, so the trailer's travel does not count as slipping.
 * The last two tests build loads directly, to compare deferred with immediate building and to
 * check mesh sharing.
 */
#include "content/vehicles/CargoLoads.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/GameContent.h"
#include "content/vehicles/VehicleGeometry.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/data/GameController.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "game/drive/VehicleCargoSetup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// A flat yard with the shipped templates.
class Yard {
 public:
  Yard() {
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
    GameObject& ground = game.GetEngine().CreateObject("Ground");
    // The box is 1 thick and centred at -0.5, so its top face is at y = 0 and heights in the tests
    // read as heights above the yard.
    ground.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {800.0f, 1.0f, 800.0f};
    box.friction = 0.9f;
  }

  // Trailer numbers count from 1 while the figures are indexed from 0, so trailer 4 uses
  // trailers[3]. The trailer's own ydiff is added to the requested place, so callers pass a ground
  // position. The engine owns the returned object.
  GameObject& Trailer(int number, glm::vec3 at) {
    const TrailerFigures& t = figures.trailers[static_cast<std::size_t>(number - 1)];
    GameObject* trailer = game.GetEngine().Templates().Create(TrailerTemplatePath(number), at + glm::vec3(0, t.ydiff, 0),
                                                              glm::quat(1, 0, 0, 0));
    return *trailer;
  }

  /// How far each piece of `load` is outside the bed of trailer `number` (0 when on it).
  float WorstOffBed(const GameObject& load, int number) const {
    const TrailerFigures& t = figures.trailers[static_cast<std::size_t>(number - 1)];
    float worst = 0.0f;
    for (std::size_t i = 0; i < load.ChildCount(); ++i) {
      const glm::vec3 p = load.Child(i).GetTransform().LocalPosition();
      // Each term is positive once a piece's origin is past a side, past an end or below the
      // load's origin. With a bed 2 wide, a piece at x = 1.3 gives 1.3 - 1.0 = 0.3. Starting from
      // 0 makes pieces within the bed count as 0, and height above the bed is not held against
      // them.
      worst = std::max({worst, std::abs(p.x) - t.width * 0.5f, std::abs(p.z) - t.length * 0.5f, -p.y});
    }
    return worst;
  }

  // A snapshot in child order and in the load's space, to be compared later by MostMoved.
  static std::vector<glm::vec3> Places(const GameObject& load) {
    std::vector<glm::vec3> places;
    for (std::size_t i = 0; i < load.ChildCount(); ++i) places.push_back(load.Child(i).GetTransform().LocalPosition());
    return places;
  }
  // Pairs the places by index, so both lists must come from the same load with its children
  // unchanged; extra entries in the longer list are ignored.
  static float MostMoved(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float most = 0.0f;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, glm::length(a[i] - b[i]));
    return most;
  }

  GameHarness game;
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
};

// Empty references in the list are skipped, and nullptr means no item has that name, so callers
// assert on the result before using it.
GameObject* LoadOf(const VehicleCargoSetup& setup, std::string_view name) {
  for (const Ref<GameObject>& item : setup.MyCargoItems) {
    if (item && item->Name() == name) return item.Get();
  }
  return nullptr;
}

// One yard serves all four trailers, parked at x = 12, 24, 36 and 48 so that they and their loads
// keep clear of each other.
TEST(CargoLoadsTest, EveryLoadSettlesOnItsParkedTrailerAndComesToRest) {
  Yard yard;
  for (int number = 1; number <= 4; ++number) {
    GameObject& trailer = yard.Trailer(number, {static_cast<float>(number) * 12.0f, 0.0f, 0.0f});
    auto& setup = *trailer.GetComponent<VehicleCargoSetup>();
    yard.game.RunFrames(2);
    for (CargoItems kind : TrailerCargo(yard.figures.trailers[static_cast<std::size_t>(number - 1)])) {
      const std::string name(CargoItemName(kind));
      SCOPED_TRACE(TrailerTemplatePath(number) + " " + name);
      GameObject* load = LoadOf(setup, name);
      ASSERT_NE(load, nullptr);
      setup.ShowCargo(name);
      yard.game.RunSeconds(2.0);
      // The first two seconds are for settling and are not judged; movement is measured over the
      // following second alone, so the initial drop onto the bed does not count as creeping.
      const std::vector<glm::vec3> settled = Yard::Places(*load);
      yard.game.RunSeconds(1.0);
      EXPECT_LT(yard.WorstOffBed(*load, number), 0.05f);
      EXPECT_LT(Yard::MostMoved(settled, Yard::Places(*load)), 0.02f) << "it rests, no creeping or shaking";
      // The next kind is shown on the same bed, so this one has to be out of the way or the two
      // loads would collide.
      load->Hide();
    }
  }
}

TEST(CargoLoadsTest, LoadsFallOffATrailerRolledOver) {
  const std::pair<int, CargoItems> cases[] = {
      {1, CargoItems::Cow}, {2, CargoItems::WoodLogsOne}, {3, CargoItems::Gabion}, {4, CargoItems::SquareBale}};
  for (auto [number, kind] : cases) {
    SCOPED_TRACE(std::string(CargoItemName(kind)));
    // A fresh yard for each case keeps pieces spilled by the previous one off the ground.
    Yard yard;
    // Raised by 3 so the trailer has room to turn over and a piece still held up by it would be
    // told apart from one on the ground.
    GameObject& trailer = yard.Trailer(number, {0.0f, 3.0f, 0.0f});
    auto& setup = *trailer.GetComponent<VehicleCargoSetup>();
    yard.game.RunFrames(2);
    setup.ShowCargo(std::string(CargoItemName(kind)));
    yard.game.RunSeconds(1.0);
    GameObject* load = LoadOf(setup, CargoItemName(kind));
    ASSERT_NE(load, nullptr);
    auto& body = *trailer.GetComponent<RigidBody>();
    // The roll below is driven by MoveRotation, which suits a kinematic body: it follows the given
    // pose while the loose pieces react to it.
    ASSERT_TRUE(body.IsKinematic());
    for (int i = 1; i <= 120; ++i) {
      // The angle is absolute, not added to the last one: 1.5 degrees at i = 1, 90 at i = 60 and
      // 180 at i = 120. Turning a little each frame lets the pieces slide off instead of the bed
      // jumping through them.
      body.MoveRotation(glm::angleAxis(glm::radians(1.5f * static_cast<float>(i)), glm::vec3(0, 0, 1)));
      yard.game.RunFrames(1);
    }
    yard.game.RunSeconds(1.5);
    for (std::size_t i = 0; i < load->ChildCount(); ++i) {
      // World height is needed here, since a local position would be relative to the overturned
      // trailer.
      EXPECT_LT(load->Child(i).GetTransform().WorldPosition().y, 2.0f) << load->Child(i).Name() << " lies on the yard";
    }
  }
}

/// Reverses tractor 2 onto the trailer as on the test field, loads it and tows it with care.
TEST(CargoLoadsTest, ToughLoadsStayOnATrailerTowedWithCare) {
  const std::pair<int, CargoItems> cases[] = {
      {1, CargoItems::Horse},      {1, CargoItems::Pig},      {2, CargoItems::CableReel}, {2, CargoItems::WoodLogsOne},
      {3, CargoItems::RoundBale},  {3, CargoItems::OilBarrel}, {4, CargoItems::StrawBales}, {4, CargoItems::MoneyPack}};
  for (auto [number, kind] : cases) {
    const std::string name(CargoItemName(kind));
    SCOPED_TRACE(TrailerTemplatePath(number) + " " + name);
    Yard yard;
    // These are static game state, so they are set for each case before its trailer and tractor
    // are created.
    GameController::ToughOrEasyMode = "Tough";
    GameController::CurrentTrailer = number;
    const TrailerFigures& t = yard.figures.trailers[static_cast<std::size_t>(number - 1)];
    // Index 1 is tractor 2, the same vehicle as the template created below; the two must agree or
    // the hitch position would be wrong.
    const TractorFigures& f = yard.figures.tractors[1];
    const float trailer_z = -14.0f;
    GameObject& trailer = yard.Trailer(number, {0.0f, 0.0f, trailer_z});
    // Solved so that the tractor's hitch starts 3 units ahead of the trailer's along z. With a
    // trailer hitch offset of 4 and a tractor hitch at -2, tractor_z is -14 + 4 + 3 + 2 = -5,
    // which puts the hitches at -7 and -10.
    const float tractor_z = trailer_z + TrailerHitchOffset(t).z + 3.0f - TractorLayout::For(f).hitch.z;
    GameObject* vehicle = yard.game.GetEngine().Templates().Create(VehicleTemplatePath(2), {0.0f, 0.05f, tractor_z},
                                                                     glm::quat(1, 0, 0, 0));
    auto& tractor = *vehicle->GetComponent<VehicleController>();
    // The test writes the throttle, brake and steering inputs itself from here on.
    tractor.can_control = false;
    tractor.StartEngine();
    yard.game.RunSeconds(2.5);
    tractor.brake_input = 0.4f;
    // Braking from a standstill backs the tractor up. The loop stops at the frame in which it
    // couples, and the limit of 600 frames keeps a missed hitch from running for ever.
    for (int frame = 0; frame < 600 && tractor.AttachedTrailer() == nullptr; ++frame) yard.game.RunFrames(1);
    ASSERT_NE(tractor.AttachedTrailer(), nullptr) << "it couples";
    tractor.brake_input = 0.0f;
    yard.game.RunSeconds(0.6);

    auto& setup = *trailer.GetComponent<VehicleCargoSetup>();
    // Loaded after coupling, so the jolt of the hitch is not part of what the cargo has to
    // withstand.
    setup.SetupCargo(name);
    GameObject* load = LoadOf(setup, name);
    ASSERT_NE(load, nullptr);
    yard.game.RunSeconds(1.0);
    const glm::vec3 start = trailer.GetTransform().WorldPosition();
    tractor.throttle_input = 0.6f;
    yard.game.RunSeconds(6.0);
    // The throttle stays at 0.6 through the turn, so the load is pushed sideways while still under
    // way; braking follows with the wheel straight.
    tractor.steer_input = 0.4f;
    yard.game.RunSeconds(3.0);
    tractor.throttle_input = 0.0f;
    tractor.steer_input = 0.0f;
    tractor.brake_input = 0.3f;
    yard.game.RunSeconds(3.0);
    // Guards the check after it: a trailer that never moved would keep its load on trivially.
    EXPECT_GT(glm::length(trailer.GetTransform().WorldPosition() - start), 20.0f) << "it was towed";
    EXPECT_LT(yard.WorstOffBed(*load, number), 0.05f);
  }
}

// Covers two ways to make a load. BuildCargoLoad makes the pieces at once, while AddCargoLoad
// leaves a hidden, empty object whose pieces appear at its first Show.
TEST(CargoLoadsTest, AnAddedLoadMakesTheSamePiecesAsABuiltOneOnceWhenFirstShown) {
  GameHarness game;
  game.AddPhysics();
  const TrailerFigures figures = GameContent::Load(GameContent::DefaultFolder()).vehicles.trailers.front();
  // Names are kept in child order, so comparing two lists checks the number and order of pieces as
  // well as their names.
  const auto piece_names = [](const GameObject& load) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < load.ChildCount(); ++i) names.push_back(load.Child(i).Name());
    return names;
  };
  for (const CargoItems kind : {CargoItems::Apple, CargoItems::OilBarrel, CargoItems::Pig, CargoItems::WoodLogsOne}) {
    SCOPED_TRACE(CargoItemName(kind));
    GameObject& trailer = game.GetEngine().CreateObject("Trailer");
    const GameObject& built = BuildCargoLoad(trailer, figures, kind);
    GameObject& added = AddCargoLoad(trailer, figures, kind);
    EXPECT_FALSE(added.ActiveSelf());
    EXPECT_EQ(added.ChildCount(), 0u) << "made before it was shown";
    EXPECT_EQ(added.GetTransform().LocalPosition(), built.GetTransform().LocalPosition());
    added.Show();
    EXPECT_EQ(piece_names(added), piece_names(built));
    for (std::size_t i = 0; i < added.ChildCount(); ++i) {
      EXPECT_EQ(added.Child(i).GetTransform().LocalPosition(), built.Child(i).GetTransform().LocalPosition());
      EXPECT_TRUE(added.Child(i).ActiveInHierarchy()) << added.Child(i).Name();
      EXPECT_TRUE(added.Child(i).GetComponent<RigidBody>()->Native() != nullptr) << "in the world";
    }
    // Hiding and showing again must not run the building step a second time, which would double
    // the list of names.
    added.Hide();
    added.Show();
    EXPECT_EQ(piece_names(added), piece_names(built)) << "made once";
    // Removes this kind's trailer at once, so the next round does not share the world with it.
    game.GetEngine().DestroyImmediate(trailer);
  }
}

TEST(CargoLoadsTest, LikePiecesOfALoadShareTheirModels) {
  GameHarness game;
  GameObject& trailer = game.GetEngine().CreateObject("Trailer");
  const TrailerFigures figures = GameContent::Load(GameContent::DefaultFolder()).vehicles.trailers.front();
  const GameObject& crates = BuildCargoLoad(trailer, figures, CargoItems::Apple);
  // Looks up the mesh of a part by its path under the load, giving nullptr when the part or its
  // renderer is absent.
  const auto model = [&](const char* path) {
    const GameObject* part = crates.FindChild(path);
    const MeshRenderer* renderer = part != nullptr ? part->GetComponent<MeshRenderer>() : nullptr;
    return renderer != nullptr ? renderer->mesh : nullptr;
  };
  // Comes first because two absent parts would both give nullptr and compare equal in the next
  // check.
  ASSERT_NE(model("AppleCrate1/Crate"), nullptr);
  EXPECT_EQ(model("AppleCrate1/Crate"), model("AppleCrate6/Crate"));
  EXPECT_EQ(model("AppleCrate2/Fruit"), model("AppleCrate3/Fruit"));
  EXPECT_NE(model("AppleCrate1/Crate"), model("AppleCrate1/Posts"));
  // A load of other pieces keeps its own models.
  const GameObject& barrels = BuildCargoLoad(trailer, figures, CargoItems::OilBarrel);
  const GameObject* drum = barrels.Child(0).FindChild("Drum");
  ASSERT_NE(drum, nullptr);
  EXPECT_NE(drum->GetComponent<MeshRenderer>()->mesh, model("AppleCrate1/Crate"));
}

}  // namespace
}  // namespace fm
