#pragma once

#include <vector>

#include "platform/render/Mesh.h"

namespace fm {

/// Unit boxes side by side, centred at each of `xs` along x, one mesh cluster each.
Mesh ClusteredBoxes(const std::vector<float>& xs);

}  // namespace fm
