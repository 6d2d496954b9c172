#pragma once

#include <cstddef>
#include <string_view>

namespace fm {

/// UTF-8 decoding for text layout; malformed bytes become U+FFFD instead of failing.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  /// Decodes the code point at `index` and moves `index` past it.
  static char32_t Next(std::string_view text, std::size_t& index);
};

}  // namespace fm
