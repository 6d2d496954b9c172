#pragma once

#include <vector>

#include "content/vehicles/VehicleFigures.h"

namespace fm {

class Engine;
class GameObject;

/// A drivable tractor from its figures: body, wheels, lamps, hitch, camera points and a mount
/// point with camera settings for each trailer. Its origin is on the ground between the axles.
GameObject& BuildTractor(Engine& engine, const TractorFigures& figures, const std::vector<TrailerFigures>& trailers);

}  // namespace fm
