#pragma once

#include <cstddef>

namespace fm {

/// Operator-new calls made by this process so far (the test program replaces operator new).
std::size_t AllocationCount();

}  // namespace fm
