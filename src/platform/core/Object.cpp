/*
 * Numbers objects from one counter starting at 1, which leaves 0 for an empty Ref.
 */
#include "platform/core/Object.h"

namespace fm {

namespace {
std::uint64_t next_object_id = 1;
}

Object::Object() : id_(next_object_id++) {}

}  // namespace fm
