/*
 * Checks the table of quality levels and the settings object that starts from one of them.
 * Choosing a level loads all its values, single switches then override them, and choosing a level
 * again, even the same one, discards the overrides. Choices that cannot be used are logged and
 * leave the settings as they were, except that a render scale out of range is brought to the
 * nearest limit. Each test works on its own object, so none depends on another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <set>

#include "platform/render/QualitySettings.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

TEST(QualitySettings, SixOrMoreNamedLevelsThatRiseInDrawDistance) {
  const auto& levels = QualitySettings::Levels();
  ASSERT_GE(levels.size(), 6u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    names.insert(levels[i].name);
    if (i > 0) {
      EXPECT_GT(levels[i].draw_distance, levels[i - 1].draw_distance) << levels[i].name;
      // Neighbouring levels may share a shadow map size, so only a fall is an error, while draw
      // distance must strictly rise.
      EXPECT_GE(QualitySettings::ShadowMapSize(levels[i].shadows), QualitySettings::ShadowMapSize(levels[i - 1].shadows));
    }
  }
  // The set drops duplicates, so equal sizes mean that no two levels share a name.
  EXPECT_EQ(names.size(), levels.size());
  for (const char* name : {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}) EXPECT_TRUE(names.contains(name)) << name;
}

TEST(QualitySettings, ChoosingALevelChangesDistancesShadowsAndSamples) {
  QualitySettings quality;
  ASSERT_TRUE(quality.SetLevel("Very Low"));
  EXPECT_EQ(quality.ShadowMapSize(), 0);
  EXPECT_EQ(quality.MultisampleCount(), 1);
  const float near_distance = quality.DrawDistance();

  ASSERT_TRUE(quality.SetLevel("Ultra"));
  EXPECT_EQ(quality.LevelName(), "Ultra");
  EXPECT_GT(quality.DrawDistance(), near_distance);
  EXPECT_EQ(quality.ShadowMapSize(), 2048);
  EXPECT_EQ(quality.MultisampleCount(), 2);
  EXPECT_GT(quality.ShadowDistance(), 0.0f);
  EXPECT_GT(quality.LodBias(), 1.0f);
}

TEST(QualitySettings, SwitchesOverrideTheLevelUntilTheNextLevelIsChosen) {
  QualitySettings quality;
  quality.SetLevel("High");
  quality.SetShadows(ShadowQuality::Off);
  quality.SetAntiAliasing(AntiAliasing::None);
  quality.SetDrawDistance(123.0f);
  EXPECT_EQ(quality.ShadowMapSize(), 0);
  EXPECT_EQ(quality.MultisampleCount(), 1);
  EXPECT_FLOAT_EQ(quality.DrawDistance(), 123.0f);
  // Overrides do not rename the level, so the name alone does not tell which values are in force.
  EXPECT_EQ(quality.LevelName(), "High");

  quality.SetLevel("High");
  // Index 3 is \"High\" in the table's rising order; a reordered table would need this changed.
  EXPECT_EQ(quality.ShadowMapSize(), QualitySettings::ShadowMapSize(QualitySettings::Levels()[3].shadows));
  EXPECT_FLOAT_EQ(quality.DrawDistance(), QualitySettings::Levels()[3].draw_distance);
}

TEST(QualitySettings, BadChoicesAreLoggedAndChangeNothing) {
  QualitySettings quality;
  quality.SetLevel("Low");
  // Taken as a copy, so it still holds the old values if a rejected call were to alter the
  // settings.
  const QualityLevel before = quality.Current();
  LogCapture log;
  EXPECT_FALSE(quality.SetLevel("Cinematic"));
  EXPECT_FALSE(quality.SetLevel(-1));
  EXPECT_FALSE(quality.SetLevel(static_cast<int>(QualitySettings::Levels().size())));
  quality.SetDrawDistance(0.0f);
  quality.SetShadowDistance(std::numeric_limits<float>::quiet_NaN());
  // One line for each rejected call: three levels, by name, below the first index and one past the
  // last, and two distances.
  EXPECT_EQ(log.Lines().size(), 5u);
  EXPECT_TRUE(log.Contains("Cinematic"));
  EXPECT_EQ(quality.LevelName(), "Low");
  EXPECT_FLOAT_EQ(quality.DrawDistance(), before.draw_distance);
  EXPECT_FLOAT_EQ(quality.ShadowDistance(), before.shadow_distance);
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

TEST(QualitySettings, TheLowLevelsDrawTheViewSmallerAndTheScaleStaysInRange) {
  QualitySettings quality;
  float smaller = 0.0f;
  for (const char* level : {"Very Low", "Low", "Medium"}) {
    quality.SetLevel(level);
    EXPECT_LT(quality.RenderScale(), 1.0f) << level;
    // Starting from zero, this also demands that the lowest level has a scale above nothing.
    EXPECT_GT(quality.RenderScale(), smaller) << level << " draws more than the level below";
    smaller = quality.RenderScale();
  }
  quality.SetLevel("High");
  EXPECT_EQ(quality.RenderScale(), 1.0f);
  LogCapture log;
  // Asking for 5 keeps 1, asking for 0.1 keeps 0.25, and 0.7 lies between the limits and is kept
  // as it is.
  for (const auto& [asked, kept] : {std::pair{5.0f, 1.0f}, std::pair{0.1f, 0.25f}, std::pair{0.7f, 0.7f}}) {
    quality.SetRenderScale(asked);
    EXPECT_EQ(quality.RenderScale(), kept) << asked;
  }
  quality.SetRenderScale(std::nanf(""));
  // NaN has no nearest limit, so it is refused and the last good value of 0.7 stays.
  EXPECT_EQ(quality.RenderScale(), 0.7f);
  EXPECT_TRUE(log.Contains("render scale"));
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

TEST(QualitySettings, TheLowLevelsShadePerVertexTheLowestWithoutShadowsUntilSwitched) {
  QualitySettings quality;
  const auto& levels = QualitySettings::Levels();
  const MeshShading expected[] = {MeshShading::PerVertex, MeshShading::PerVertexWithShadows,
                                  MeshShading::PerVertexWithShadows, MeshShading::PerPixel,
                                  MeshShading::PerPixel, MeshShading::PerPixel};
  // Stops the test before the loop could read past the end of the expected list, and makes a new
  // level need an entry in it.
  ASSERT_EQ(levels.size(), std::size(expected));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    quality.SetLevel(static_cast<int>(i));
    EXPECT_EQ(quality.Shading(), expected[i]) << levels[i].name;
  }
  quality.SetShading(MeshShading::PerVertex);
  EXPECT_EQ(quality.Shading(), MeshShading::PerVertex);
  // Choosing a level undoes the switch above, as it does for the other overrides.
  quality.SetLevel("Ultra");
  EXPECT_EQ(quality.Shading(), MeshShading::PerPixel);
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

TEST(QualitySettings, ShadowsSwitchOffAndOnApartFromTheirResolution) {
  QualitySettings quality;
  quality.SetLevel("Very High");
  quality.SetShadows(ShadowQuality::Off);
  EXPECT_EQ(quality.ShadowMapSize(), 0);
  // The map size reads 0 while shadows are off, yet the resolution is remembered apart from the
  // switch.
  EXPECT_EQ(quality.ShadowResolution(), ShadowQuality::High) << "kept for when they come back";
  quality.SetShadowResolution(ShadowQuality::Medium);
  EXPECT_EQ(quality.ShadowMapSize(), 0) << "a resolution alone does not switch them on";
  quality.SetShadowsEnabled(true);
  // The Medium resolution chosen while shadows were off takes effect only now.
  EXPECT_EQ(quality.ShadowMapSize(), 1024);
  {
    LogCapture log;
    // Off is no resolution; turning shadows off is the business of the switch, so this is logged
    // and the map stays at 1024.
    quality.SetShadowResolution(ShadowQuality::Off);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_EQ(quality.ShadowMapSize(), 1024);
  quality.SetLevel("Very Low");
  EXPECT_FALSE(quality.ShadowsEnabled());
  quality.SetShadowsEnabled(true);
  // Without a resolution of its own to fall back on, switching shadows on here would still give a
  // map of size 0.
  EXPECT_GT(quality.ShadowMapSize(), 0) << "a level without shadows still has a resolution to turn on at";
}

}  // namespace
}  // namespace fm
