/*
 * Registers a factory for each tractor and trailer under a path numbered from 1. The building lies
 * in the lambdas: each call makes a new object from its captured figures, then adds the country
 * fittings to a tractor, or the loads and the cargo camera to a trailer.
 */
#include "content/vehicles/VehicleTemplates.h"

#include <cmath>

#include "content/vehicles/CargoLoads.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/vehicles/TrailerBuilder.h"
#include "content/world/TractorFittings.h"
#include "game/drive/VehicleCargoSetup.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace fm {

namespace {
/// A hidden camera beside and above the trailer, looking down at its bed.
GameObject& AddCargoSelectionCamera(GameObject& trailer, const TrailerFigures& t) {
  GameObject& view = trailer.CreateChild("CargoSelectionCamera");
  // High enough to see over the sides into the bed.
  const glm::vec3 from{t.width * 1.6f + 2.0f, TrailerBedTop(t) + t.sides + 3.6f, t.length * 0.9f + 1.5f};
  const glm::vec3 at{0.0f, TrailerBedTop(t) + 0.3f, 0.0f};
  // The camera stands more than 2 m to the side of its target, so the vector never has zero
  // length.
  const glm::vec3 dir = glm::normalize(at - from);
  view.GetTransform().SetLocalPosition(from);
  // Pitch, then yaw; a downward look has negative dir.y and so a positive pitch. The default
  // flatbed gives an offset of (-5.52, -3.6, -5.64), which is a pitch of about 24.5 and a yaw of
  // about -135.6 degrees.
  view.GetTransform().SetLocalEulerAngles(
      {glm::degrees(std::asin(-dir.y)), glm::degrees(std::atan2(dir.x, dir.z)), 0.0f});
  auto& camera = view.AddComponent<Camera>();
  camera.field_of_view = 50.0f;
  camera.far_clip = 300.0f;
  // Over the vehicle camera, which the job choice switches off anyway.
  camera.depth = 5;
  view.Hide();
  return view;
}
}  // namespace

std::string VehicleTemplatePath(int number) { return "Vehicles/Vehicle (" + std::to_string(number) + ")"; }
std::string TrailerTemplatePath(int number) { return "Trailers/Trailer" + std::to_string(number); }

void RegisterVehicleTemplates(Engine& engine, const VehicleFigures& figures) {
  for (std::size_t i = 0; i < figures.tractors.size(); ++i) {
    // The figures are captured by value because `figures` is only a reference and the factory may
    // run after it has gone.
    engine.Templates().Register(VehicleTemplatePath(static_cast<int>(i) + 1),
                                [tractor = figures.tractors[i], trailers = figures.trailers](Engine& e) -> GameObject& {
                                  GameObject& vehicle = BuildTractor(e, tractor, trailers);
                                  // The same name for whichever tractor is built; the number stays
                                  // in the template path.
                                  vehicle.SetName("Vehicle");
                                  FitTractorForCountry(vehicle);
                                  return vehicle;
                                });
  }
  for (std::size_t i = 0; i < figures.trailers.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    engine.Templates().Register(TrailerTemplatePath(number), [t = figures.trailers[i], number](Engine& e) -> GameObject& {
      GameObject& trailer = BuildTrailer(e, t, number);
      auto& setup = trailer.AddComponent<VehicleCargoSetup>();
      for (CargoItems kind : TrailerCargo(t)) setup.MyCargoItems.emplace_back(&AddCargoLoad(trailer, t, kind));
      setup.CargoSelectionCamera = &AddCargoSelectionCamera(trailer, t);
      return trailer;
    });
  }
}

}  // namespace fm
