#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TruckGameData.h"

namespace fm {

/// The game data file's byte format: one binary-serialized object graph of a TruckGameData
/// record (header, library, class with member types, values, optional bool array, end).
class TruckGameDataFormat {
 public:
  /// Identity of the code library named in every stream; 65 bytes.
  static constexpr std::string_view kLibraryName =
      "Furrowmark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  /// Longer than the stream of any vehicle list we could ship (one byte per vehicle); a longer
  /// file is damaged and is not read at all.
  static constexpr std::size_t kLargestFile = std::size_t{1} << 20;

  static std::vector<std::uint8_t> Encode(const TruckGameData& data);

  /// Strict: anything but exactly the stream Encode writes for some record (wrong record type,
  /// id, name, type byte, count, length, truncation, trailing bytes) gives nothing, with the
  /// reason in `why` when given.
  static std::optional<TruckGameData> Decode(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
};

}  // namespace fm
