#pragma once

#include <string>
#include <string_view>

namespace fm {

/// The 32 object layers by number and name. Content names the layers it uses; physics decides
/// which pairs collide.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;

  /// Names layer `number`; false (logged) when out of range.
  static bool Define(int number, std::string name);
  /// The number of a named layer, -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int number);
};

}  // namespace fm
