#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FogSettings.h"

namespace fm {
namespace {

// The share of colour a fog leaves at `d` metres, as the mesh programs work it out.
float LeftAt(const FogSettings& fog, float d) {
  if (!fog.enabled) return 1.0f;
  switch (fog.mode) {
    case FogSettings::Mode::Linear: return std::clamp((fog.end - d) / (fog.end - fog.start), 0.0f, 1.0f);
    case FogSettings::Mode::Exponential: return std::exp(-fog.density * d);
    case FogSettings::Mode::ExponentialSquared: return std::exp(-std::pow(fog.density * d, 2.0f));
  }
  return 1.0f;
}

FogSettings Fog(FogSettings::Mode mode, float start, float end, float density, bool enabled = true) {
  FogSettings fog;
  fog.enabled = enabled;
  fog.mode = mode;
  fog.start = start;
  fog.end = end;
  fog.density = density;
  fog.color = {0.2f, 0.3f, 0.4f};
  return fog;
}

TEST(FogSettingsTest, FullByLeavesAtMostATraceOfColourAtTheDistanceAndKeepsADenserFog) {
  using Mode = FogSettings::Mode;
  struct Case {
    const char* what;
    FogSettings fog;
    bool already_denser;
    float left_at_5m;  // at least, when thickened: an exponential fog is never clear near the eye
  };
  for (const Case& c : {Case{"thin linear", Fog(Mode::Linear, 150, 420, 0), false, 1.0f},
                        Case{"thin exponential", Fog(Mode::Exponential, 0, 0, 0.002f), false, 0.75f},
                        Case{"thin squared", Fog(Mode::ExponentialSquared, 0, 0, 0.004f), false, 0.98f},
                        Case{"off", Fog(Mode::ExponentialSquared, 0, 0, 0.004f, false), false, 1.0f},
                        Case{"dense linear", Fog(Mode::Linear, 5, 40, 0), true, 0.0f},
                        Case{"dense squared", Fog(Mode::ExponentialSquared, 0, 0, 0.05f), true, 0.0f}}) {
    SCOPED_TRACE(c.what);
    const FogSettings full = c.fog.FullBy(75.0f);
    EXPECT_TRUE(full.enabled);
    EXPECT_EQ(full.color, c.fog.color);
    EXPECT_LE(LeftAt(full, 75.0f), 0.021f);
    // Never thinner than the fog it came from, anywhere.
    for (float d : {5.0f, 20.0f, 40.0f, 60.0f}) EXPECT_LE(LeftAt(full, d), LeftAt(c.fog, d) + 1e-5f) << d << " m";
    if (c.already_denser) {
      for (float d : {5.0f, 20.0f, 40.0f, 60.0f}) EXPECT_NEAR(LeftAt(full, d), LeftAt(c.fog, d), 1e-5f) << d << " m";
    } else {
      EXPECT_GE(LeftAt(full, 5.0f), c.left_at_5m) << "the near view stays clear";
    }
  }
  // The same kind of fog, so the view draws with the programs it already has.
  EXPECT_EQ(Fog(Mode::Exponential, 0, 0, 0.002f).FullBy(75.0f).mode, Mode::Exponential);
  EXPECT_EQ(Fog(Mode::Linear, 150, 420, 0).FullBy(0.0f).end, 420.0f) << "no distance, no change";
}

}  // namespace
}  // namespace fm
