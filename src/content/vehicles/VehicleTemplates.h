#pragma once

#include <string>

#include "content/vehicles/VehicleFigures.h"

namespace fm {

class Engine;

/// Template paths of the player vehicles (numbered from 1) and the trailers (numbered from 1).
std::string VehicleTemplatePath(int number);
std::string TrailerTemplatePath(int number);

/// Registers "Vehicles/Vehicle (n)" for each tractor and "Trailers/Trailern" for each trailer,
/// each trailer with every load it can carry (hidden) and its cargo-choice camera.
void RegisterVehicleTemplates(Engine& engine, const VehicleFigures& figures);

}  // namespace fm
