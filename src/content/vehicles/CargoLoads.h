#pragma once

#include <vector>

#include "content/vehicles/VehicleFigures.h"
#include "game/drive/CargoItems.h"

namespace fm {

class GameObject;

/// The kinds a trailer can carry: every kind but the animals, and on the animal trailer the
/// animals as well.
std::vector<CargoItems> TrailerCargo(const TrailerFigures& trailer);

/// A hidden load of `kind` on `trailer`'s bed, named by the kind: loose pieces that a careful
/// driver keeps on any trailer and that fall off when it tips.
GameObject& BuildCargoLoad(GameObject& trailer, const TrailerFigures& figures, CargoItems kind);
/// As BuildCargoLoad, the pieces made only when the load is first shown.
GameObject& AddCargoLoad(GameObject& trailer, const TrailerFigures& figures, CargoItems kind);

}  // namespace fm
