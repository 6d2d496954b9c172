/*
 * Keeps the 32 layer names in one array shared by the whole process, indexed by layer number.
 * Slots 0 and 5 start out named, and Define overwrites a slot. Lookups go either way, and the
 * first match wins when two slots share a name.
 */
#include "platform/core/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace fm {

namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

bool Layers::Define(int number, std::string name) {
  if (number < 0 || number >= kCount) {
    Log::Error("layer number ", number, " is out of range 0..", kCount - 1);
    return false;
  }
  Names()[static_cast<std::size_t>(number)] = std::move(name);
  return true;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int number) {
  if (number < 0 || number >= kCount) return {};
  return Names()[static_cast<std::size_t>(number)];
}

}  // namespace fm
