// The save file as the game reads it: the bytes go to disk, come back through the small-file
// reader and into the decoder. What the decoder accepts must be exactly what the encoder writes
// for that record, and must survive the crash-safe write and a second read unchanged.

#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "game/data/GameController.h"
#include "game/data/TruckGameDataFormat.h"
#include "platform/files/SmallFile.h"

namespace {
constexpr const char* kTarget = "save";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fm;
  static const std::filesystem::path file = fuzz::Scratch() / GameController::kFileName;
  const std::span<const std::uint8_t> input(data, size);
  fuzz::WriteFile(file, input);

  const std::optional<std::vector<std::uint8_t>> bytes = SmallFile::Read(file);
  FM_FUZZ_CHECK(kTarget, bytes.has_value(), "a written save cannot be read back");
  FM_FUZZ_CHECK(kTarget, std::ranges::equal(*bytes, input), "the save reads back as other bytes than were written");

  std::string why;
  const std::optional<TruckGameData> decoded = TruckGameDataFormat::Decode(*bytes, &why);
  if (!decoded) {
    FM_FUZZ_CHECK(kTarget, !why.empty(), "a refused save gives no reason");
    return 0;
  }
  const std::vector<std::uint8_t> encoded = TruckGameDataFormat::Encode(*decoded);
  FM_FUZZ_CHECK(kTarget, encoded == *bytes, "an accepted save encodes to other bytes than it was read from");

  FM_FUZZ_CHECK(kTarget, SmallFile::ReplaceAtomically(file, encoded), "an accepted save cannot be written again");
  const std::optional<std::vector<std::uint8_t>> again = SmallFile::Read(file);
  FM_FUZZ_CHECK(kTarget, again.has_value(), "a rewritten save cannot be read");
  const std::optional<TruckGameData> redecoded = TruckGameDataFormat::Decode(*again, &why);
  FM_FUZZ_CHECK(kTarget, redecoded.has_value() && *redecoded == *decoded,
                "a rewritten save decodes to another record: " + why);
  return 0;
}
