#pragma once

#include <string>
#include <vector>

#include "content/vehicles/VehicleFigures.h"

namespace fm {

class Engine;
class GameObject;

/// A drivable tractor from its figures: body, wheels, lamps, hitch, camera points and a mount
/// point with camera settings for each trailer. Its origin is on the ground between the axles.
GameObject& BuildTractor(Engine& engine, const TractorFigures& figures, const std::vector<TrailerFigures>& trailers);

/// The same tractor to look at only (a showroom): body and wheels at rest, nothing that drives
/// or collides. Its origin is on the ground between the axles.
GameObject& BuildTractorModel(GameObject& parent, const TractorFigures& figures, std::string name);

}  // namespace fm
