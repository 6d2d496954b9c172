#pragma once

namespace fm {

struct InterfaceParts;

/// The engine speed, fuel and clutch gauges with the fuel lamp (and its warning sound), the
/// speed read-out, and the orbit-view hint icon.
void BuildGaugesAndLamps(InterfaceParts& parts);

}  // namespace fm
