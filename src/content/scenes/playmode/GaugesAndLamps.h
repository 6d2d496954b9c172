#pragma once

namespace fm {

struct InterfaceParts;
template <class Controller>
struct CockpitParts;

/// The engine speed, fuel and clutch gauges with the fuel lamp (and its warning sound), the
/// speed read-out, and the orbit-view hint icon.
void BuildGaugesAndLamps(InterfaceParts& parts);
/// The same for either controller; the fuel and clutch gauges and the fuel lamp are the drive's only.
template <class Controller>
void BuildGaugesAndLampsFor(CockpitParts<Controller>& parts);

}  // namespace fm
