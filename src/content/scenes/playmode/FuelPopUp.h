#pragma once

namespace fm {

struct InterfaceParts;

/// "FuelPopUp" (refill for cash, watch an advert for cash, close) and its result message
/// "FuelRefilledOrNot"; both hidden until the tank runs dry or a fuel station opens them.
void BuildFuelPopUp(InterfaceParts& parts);

}  // namespace fm
