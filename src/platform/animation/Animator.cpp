/*
 * Keeps parameters in a small list searched by name; the first SetBool for a name appends it, so
 * each name is held once.
 */
#include "platform/animation/Animator.h"

namespace fm {

void Animator::SetBool(std::string_view name, bool value) {
  ++changes_;
  for (Parameter& parameter : parameters_) {
    if (parameter.name == name) {
      parameter.value = value;
      return;
    }
  }
  parameters_.push_back({std::string(name), value});
}

bool Animator::GetBool(std::string_view name) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.name == name) return parameter.value;
  }
  return false;
}

}  // namespace fm
