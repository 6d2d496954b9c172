#pragma once

#include <string>

#include "content/vehicles/VehicleFigures.h"

namespace fm {

class Engine;
class GameObject;

/// A trolley trailer from its figures, uncoupled: body, wheels, hitch joint and marker, the
/// pointer shown until coupled. Its origin is on the ground under the middle of the bed;
/// `number` names it ("Trailer1").
GameObject& BuildTrailer(Engine& engine, const TrailerFigures& figures, int number);

/// The same trailer to look at only (a showroom): bed, sides and wheels, nothing that rolls,
/// couples or collides.
GameObject& BuildTrailerModel(GameObject& parent, const TrailerFigures& figures, std::string name);

/// Top of the bed above the trailer's origin, where loads go.
float TrailerBedTop(const TrailerFigures& figures);

}  // namespace fm
