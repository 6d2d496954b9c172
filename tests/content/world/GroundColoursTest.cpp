/*
 * Checks the painted ground colour map of the shipped country in two ways. The suite builds the
 * country and paints its map once, and the tests share both through static pointers and only read
 * them. One test compares thirteen chosen texels with recorded colours, which catches a change in
 * the look. The other samples the map on a sparse pattern and compares it with the single-point
 * colour query, which catches a painter that disagrees with the query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "content/world/Country.h"
#include "content/world/GroundColours.h"
#include "content/world/TerrainBuilder.h"
#include "platform/render/Texture.h"

namespace fm {
namespace {

class GroundColoursTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    country = Country::Build(CountryLayout::Load(std::filesystem::path(FURROWMARK_CONTENT_DIR) / "country.json"));
    map = GroundColours(*country).Paint(TerrainBuilder::kColourMapSize);
  }
  static void TearDownTestSuite() {
    // The map is released before the country it was painted from, the reverse of the set-up order.
    map.reset();
    country.reset();
  }

  static glm::ivec3 Texel(int column, int row) {
    // Rows lie one after another with four bytes to a texel: column 777 of row 729 in a map 1024
    // wide starts at byte (729 * 1024 + 777) * 4 = 2989092. The fourth byte is not compared.
    const std::uint8_t* p = &map->Pixels()[(static_cast<std::size_t>(row) * static_cast<std::size_t>(map->Width()) +
                                            static_cast<std::size_t>(column)) * 4u];
    return {p[0], p[1], p[2]};
  }

  static std::shared_ptr<const Country> country;
  static std::shared_ptr<Texture> map;
};
std::shared_ptr<const Country> GroundColoursTest::country;
std::shared_ptr<Texture> GroundColoursTest::map;

TEST_F(GroundColoursTest, ShippedCountryPaintsTheSamePicture) {
  struct Case {
    const char* what;
    int column;
    int row;
    glm::ivec3 rgb;
  };
  // Texels of the shipped country's map, one of each kind of ground.
  const Case cases[] = {
      {"stream", 777, 729, {56, 107, 153}},   {"mud on the road", 369, 630, {71, 51, 30}},
      {"gravel yard", 789, 210, {153, 140, 114}}, {"dirt road", 339, 192, {153, 119, 79}},
      {"verge", 333, 192, {129, 130, 69}},    {"verge across", 339, 197, {123, 131, 67}},
      {"wheat", 495, 265, {219, 186, 89}},    {"ploughed", 365, 90, {86, 58, 38}},
      {"green crop", 270, 95, {63, 132, 51}}, {"hay", 755, 85, {193, 183, 107}},
      {"grass", 100, 100, {105, 142, 60}},    {"dry grass", 50, 980, {106, 142, 61}},
      {"rock on a steep bank", 523, 463, {99, 134, 66}},
  };
  ASSERT_EQ(map->Width(), 1024);
  for (const Case& c : cases) {
    const glm::ivec3 got = Texel(c.column, c.row);
    const glm::ivec3 difference = glm::abs(got - c.rgb);
    // A channel may be off by one step, so a small rounding difference passes, but the worst of
    // the three channels decides.
    EXPECT_LE(std::max({difference.r, difference.g, difference.b}), 1)
        << c.what << " at " << c.column << "," << c.row << ": " << got.r << " " << got.g << " " << got.b;
  }
}

TEST_F(GroundColoursTest, EveryTexelIsTheColourAtItsCentre) {
  // Painting shares one search for nearby roads, fields and slopes across a tile of texels; the
  // single-point query searches for itself, so a tile that drops something shows here.
  const GroundColours colours(*country);
  const TerrainGrid& grid = country->Grid();
  // The grid counts samples, and there is one cell fewer than samples along a side, hence the
  // minus one.
  const float texel = static_cast<float>(grid.Columns() - 1) * grid.CellSize() / static_cast<float>(map->Width());
  int mismatches = 0;
  for (int row = 0; row < map->Height(); row += 3) {
    // The first column shifts from row to row (0, then 10, then 9 for rows 0, 3 and 6), so the
    // samples do not line up in the same columns.
    for (int column = (row * 7) % 11; column < map->Width(); column += 11) {
      const glm::vec2 centre = grid.Origin() + (glm::vec2(static_cast<float>(column), static_cast<float>(row)) + 0.5f) * texel;
      // The conversion to integers cuts off the fraction, so 0.5 becomes 127, and the painter must
      // do the same because the comparison is exact.
      const glm::ivec3 expected(glm::clamp(colours.At(centre), 0.0f, 1.0f) * 255.0f);
      // The count goes up for each differing texel, but just the first five are reported one by
      // one.
      if (Texel(column, row) != expected && ++mismatches <= 5) {
        ADD_FAILURE() << "texel " << column << "," << row << " is not the colour at its centre";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace fm
