#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "content/ContentFile.h"
#include "content/vehicles/VehicleFigures.h"
#include "content/world/CountryLayout.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A number is taken only where the field's type holds it; a value that would wrap round or turn
// infinite keeps the default, and says so.
TEST(ContentFile, NumbersBeyondWhatTheFieldHoldsKeepTheDefaultAndAreLogged) {
  struct Case {
    std::string json;
    int whole;
    float number;
  };
  constexpr int kInt = 7;
  constexpr float kFloat = 0.5f;
  const Case cases[] = {
      {"2147483647", std::numeric_limits<int>::max(), 2147483647.0f},
      {"-2147483648", std::numeric_limits<int>::min(), -2147483648.0f},
      {"2147483648", kInt, 2147483648.0f},
      // Unsigned in JSON: these used to wrap round to -1 and to the int minimum.
      {"18446744073709551615", kInt, 18446744073709551615.0f},
      {"18446744071562067968", kInt, 18446744071562067968.0f},
      {"3.0e38", kInt, 3.0e38f},
      // Past a float's range: these used to load as infinities.
      {"1e39", kInt, kFloat},
      {"-1e300", kInt, kFloat},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::filesystem::path path = folder.Path() / "value.json";
    Write(path, R"({"v": {"n": )" + c.json + "}}");
    LogCapture log;
    const ContentFile file(path);
    const nlohmann::json& section = file.Section("v");
    EXPECT_EQ(file.Int(section, "v", "n", kInt), c.whole) << c.json;
    EXPECT_EQ(file.Float(section, "v", "n", kFloat), c.number) << c.json;
    const bool refused = c.whole == kInt || c.number == kFloat;
    EXPECT_EQ(log.Contains("v.n"), refused) << c.json;
  }
}

TEST(ContentFile, ColoursAndPlacesBeyondAFloatAreRefused) {
  TempFolder folder;
  Write(folder.Path() / "vehicles.json",
        R"({"tractors": [{"name": "T", "bodyColor": [1e39, 0, 0], "cabColor": [0.1, 0.2, 0.3]}]})");
  Write(folder.Path() / "country.json", R"({"locations": [
      {"name": "Far", "centre": [1e39, 0]}, {"name": "Near", "centre": [10, 20], "mapMarker": [0, -1e39]}]})");
  LogCapture log;
  const VehicleFigures vehicles = VehicleFigures::Load(folder.Path());
  ASSERT_EQ(vehicles.tractors.size(), 1u);
  EXPECT_EQ(vehicles.tractors[0].body_color, TractorFigures{}.body_color);
  EXPECT_EQ(vehicles.tractors[0].cab_color, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_TRUE(log.Contains("bodyColor"));

  const CountryLayout country = CountryLayout::Load(folder.Path() / "country.json");
  ASSERT_EQ(country.locations.size(), 1u);
  EXPECT_EQ(country.locations[0].name, "Near");
  EXPECT_EQ(country.locations[0].map_marker, glm::vec2(10.0f, 20.0f));
  EXPECT_TRUE(log.Contains("locations[Far].centre"));
  EXPECT_TRUE(log.Contains("locations[Near].mapMarker"));
}

}  // namespace
}  // namespace fm
