/*
 * Checks what the sky leaves in the scene after a frame: the sun or moon light, the camera's clear
 * colour, the fog, the falling rain and snow, and the cloud layer. Tests set a clock time, weather
 * or position, run frames so the sky can apply it, then read the result from RenderScene, the
 * camera or the sky's own parts. Tests that compare presets set weather_blend_seconds to zero
 * first, since a blend still under way would leave mixed values after one frame. Light and fog are
 * live objects that the next frame overwrites, so a reading needed later is copied.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SunLight.h"
#include "SkyFixture.h"

namespace fm {
namespace {

// Needs a unit vector, whose y is the sine of the angle above the horizon: y = 0.5 gives 30
// degrees, and a negative y an angle below it.
float Elevation(const glm::vec3& towards_sun) { return glm::degrees(std::asin(towards_sun.y)); }
float Warmth(const glm::vec3& color) { return color.r - color.b; }

using SkyRenderEffect = SkyFixture;

TEST_F(SkyRenderEffect, TheSunStandsHighAtNoonLowAtSunsetAndBelowTheHorizonAtMidnight) {
  StartWithCamera();
  SunLight* sun = RenderScene::Get().Sun();
  ASSERT_NE(sun, nullptr) << "with no sun in the scene the sky brings its own";
  ASSERT_EQ(sun, sky.Sun());

  sky.SetClock(2021, 1, 12, 0, 0);
  engine->RunFrame();
  EXPECT_GT(Elevation(sky.Look().sun_direction), 50.0f);
  EXPECT_LT(sun->Direction().y, -0.8f) << "sunlight falls steeply";
  // The light's direction is the way it travels and sun_direction points back at the sun, so by
  // day the two unit vectors must cancel out.
  EXPECT_NEAR(glm::length(sun->Direction() + sky.Look().sun_direction), 0.0f, 1e-3f);
  const glm::vec3 noon_color = sun->color;
  const float noon_light = sun->intensity;

  // Late enough for a low, warm sun, yet before it sets: the elevation has to fall between 0 and
  // 15 degrees.
  sky.SetClock(2021, 1, 17, 45, 0);
  engine->RunFrame();
  EXPECT_GT(Elevation(sky.Look().sun_direction), 0.0f);
  EXPECT_LT(Elevation(sky.Look().sun_direction), 15.0f);
  EXPECT_GT(Warmth(sun->color), Warmth(noon_color) + 0.3f) << "a low sun is warm";
  EXPECT_LT(sky.Look().sun_direction.x, 0.0f) << "it sets in the west";

  sky.SetClock(2021, 1, 24, 0, 0);
  engine->RunFrame();
  // The sun is now well below the horizon while the same SunLight still points down, so the noon
  // rule that the two vectors cancel does not hold at night.
  EXPECT_LT(Elevation(sky.Look().sun_direction), -20.0f);
  // The moon lights the night: from above, faint and blue.
  EXPECT_LT(sun->Direction().y, -0.3f);
  EXPECT_LT(sun->intensity, noon_light * 0.3f);
  EXPECT_GT(sun->color.b, sun->color.r);
  EXPECT_LT(sun->ambient_color.r + sun->ambient_color.g, 0.3f);
}

TEST_F(SkyRenderEffect, TheSceneSunIsDrivenRatherThanASecondOne) {
  GameObject& scene_sun = engine->CreateObject("Directional Light");
  auto& sun = scene_sun.AddComponent<SunLight>();
  // The light joins the scene after the sky object exists but before StartSky, which is early
  // enough for the sky to adopt it instead of making a child of its own.
  StartWithCamera();
  EXPECT_EQ(sky.Sun(), &sun);
  EXPECT_EQ(sky.Owner().FindChild("Sun"), nullptr);
  sky.SetClock(2021, 1, 24, 0, 0);
  engine->RunFrame();
  EXPECT_LT(sun.intensity, 0.3f);
}

TEST_F(SkyRenderEffect, SkyColourIsBrightAtNoonDarkAtNightAndGreyInAStorm) {
  Camera& camera = StartWithCamera();
  // Returns a copy of the colour without its alpha, so later calls cannot change earlier results.
  // The comparison with the fog is exact: both must receive the same value, as the slightest
  // difference could show as an edge where far things meet the sky.
  const auto sky_at = [&](int hour, const char* weather) {
    sky.SetClock(2021, 1, hour, 0, 0);
    sky.weather_blend_seconds = 0.0f;
    sky.ChangeWeather(weather);
    engine->RunFrame();
    EXPECT_EQ(glm::vec3(camera.clear_color), RenderScene::Get().fog.color) << "far things melt into the sky";
    return glm::vec3(camera.clear_color);
  };
  const glm::vec3 noon = sky_at(12, "Clear Sky");
  const glm::vec3 night = sky_at(24, "Clear Sky");
  const glm::vec3 storm = sky_at(12, "Storm");
  const auto sum = [](const glm::vec3& c) { return c.r + c.g + c.b; };
  EXPECT_GT(noon.b, noon.r) << "a clear noon sky is blue";
  EXPECT_LT(sum(night), sum(noon) * 0.2f);
  EXPECT_LT(sum(storm), sum(noon) * 0.7f);
  // Blue minus red is near zero for a grey of whatever brightness, so this tests the hue apart
  // from the darkness checked above.
  EXPECT_LT(storm.b - storm.r, (noon.b - noon.r) * 0.5f) << "storm skies are grey";
}

TEST_F(SkyRenderEffect, FogIsDenserForFogThanForAClearSky) {
  StartWithCamera();
  sky.weather_blend_seconds = 0.0f;
  const FogSettings& fog = RenderScene::Get().fog;
  sky.ChangeWeather("Clear Sky");
  engine->RunFrame();
  EXPECT_TRUE(fog.enabled);
  // Copied, because fog is a reference to the live settings and the next frame changes it.
  const float clear = fog.density;
  sky.ChangeWeather("Foggy 1");
  engine->RunFrame();
  EXPECT_GT(fog.density, clear * 5.0f);
  sky.ChangeWeather("Heavy Rain");
  engine->RunFrame();
  EXPECT_GT(fog.density, clear);
  EXPECT_LT(fog.density, WeatherPresets::Find("Foggy 1")->params.fog_density);
}

TEST_F(SkyRenderEffect, RainAndSnowFallAroundTheCameraOnlyInTheirWeathers) {
  Camera& camera = StartWithCamera({50.0f, 3.0f, -20.0f});
  sky.weather_blend_seconds = 0.0f;
  struct Case {
    const char* weather;
    bool rain, snow;
  };
  for (const Case& c : {Case{"Clear Sky", false, false}, Case{"Cloudy 4", false, false}, Case{"Foggy 1", false, false},
                        Case{"Light Rain", true, false}, Case{"Storm", true, false}, Case{"Heavy Snow", false, true}}) {
    sky.ChangeWeather(c.weather);
    RunSeconds(0.5);
    EXPECT_EQ(sky.Falling().Rain()->IsPlaying(), c.rain) << c.weather;
    EXPECT_EQ(sky.Falling().Snow()->IsPlaying(), c.snow) << c.weather;
  }

  // The camera jumps about 489 m, so drops born around the old place would break the 40 m limit
  // below. The 1.5 seconds must be enough for those to go and for more than 500 to be falling
  // here; that count also keeps the loop from passing on an empty emitter.
  sky.ChangeWeather("Heavy Rain");
  camera.Owner().GetTransform().SetLocalPosition({300.0f, 3.0f, 400.0f});
  RunSeconds(1.5);
  ParticleEmitter& rain = *sky.Falling().Rain();
  ASSERT_GT(rain.ParticleCount(), 500u);
  for (const auto& drop : rain.Particles()) {
    ASSERT_LT(glm::length(glm::vec2(drop.position.x - 300.0f, drop.position.z - 400.0f)), 40.0f);
    ASSERT_LT(drop.velocity.y, -10.0f) << "rain falls";
  }
}

TEST_F(SkyRenderEffect, CloudCoverFollowsThePresetAndTheLayerStaysAboveTheCamera) {
  Camera& camera = StartWithCamera({10.0f, 5.0f, 10.0f});
  sky.weather_blend_seconds = 0.0f;
  MeshRenderer* clouds = sky.Clouds().Renderer();
  ASSERT_NE(clouds, nullptr);
  EXPECT_FALSE(clouds->cast_shadows);
  for (const char* weather : {"Clear Sky", "Cloudy 2", "Cloudy 4", "Storm"}) {
    sky.ChangeWeather(weather);
    engine->RunFrame();
    const float cover = WeatherPresets::Find(weather)->params.cloud_cover;
    // What is drawn is what the preset says: the share of texels at or above the cutoff.
    const auto& pixels = sky.Clouds().CloudTexture()->Pixels();
    int drawn = 0;
    // Index 3 is the fourth byte of the first texel and each step of 4 reaches the same byte of
    // the next. Dividing by size / 4 turns the count into a share: a preset cover of 0.5 would
    // pass from 0.48 to 0.52.
    for (std::size_t i = 3; i < pixels.size(); i += 4) drawn += pixels[i] >= 128 ? 1 : 0;
    EXPECT_NEAR(drawn / static_cast<float>(pixels.size() / 4), cover, 0.02f) << weather;
  }
  // High overhead, and inside the far clip all round so no straight cut shows in the sky.
  const Bounds dome = clouds->WorldBounds();
  // Whichever limit is nearer decides where drawing ends, so the dome has to fit inside the
  // smaller one.
  const float reach = std::min(camera.far_clip, RenderScene::Get().quality.DrawDistance());
  EXPECT_GT(dome.max.y, 5.0f + 50.0f);
  EXPECT_LT(dome.min.y, 5.0f) << "the rim comes down to the horizon";
  for (const glm::vec3& corner : {dome.min, dome.max}) {
    EXPECT_LT(std::abs(corner.x - 10.0f), reach);
    EXPECT_LT(std::abs(corner.z - 10.0f), reach);
  }
}

TEST_F(SkyRenderEffect, CloudsHoldStillOverTheGroundAndScrollWithTheGamesOffsets) {
  Camera& camera = StartWithCamera({0.0f, 2.0f, 0.0f});
  MeshRenderer& clouds = *sky.Clouds().Renderer();
  engine->RunFrame();
  const glm::vec2 start = clouds.material.uv_offset;
  const auto moved = [&] {
    glm::vec2 d = clouds.material.uv_offset - start;
    // Dropping whole tiles leaves the shortest shift, so 0.95 reads as -0.05. A real move must
    // therefore stay under half a tile on each axis to be measured rightly.
    return d - glm::round(d);  // the texture repeats
  };

  // A quarter of a tile along x, hence the expected offset of 0.25.
  camera.Owner().GetTransform().SetLocalPosition({CloudLayer::kTileMetres / 4.0f, 2.0f, 0.0f});
  engine->RunFrame();
  EXPECT_NEAR(moved().x, 0.25f, 1e-4f) << "the texture shifts with the quad, so the clouds stay put";
  EXPECT_NEAR(moved().y, 0.0f, 1e-4f);
  // Back at the start, so that the next shift holds the wind's part alone.
  camera.Owner().GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});

  // What the game writes each frame: the unscaled offset grows with the hours.
  const float hours = 10.0f;
  sky.cloud_offset_unscaled = hours * sky.CloudWindDirection();
  engine->RunFrame();
  const glm::vec2 drift = moved();
  EXPECT_GT(glm::length(drift), 0.01f);
  // Unit vectors compare direction only; how far the clouds drift per hour is left open.
  EXPECT_NEAR(glm::dot(glm::normalize(drift), glm::normalize(sky.CloudWindDirection())), 1.0f, 1e-3f);

  const float before = clouds.GetTransform().WorldPosition().y;
  sky.cloud_offset_scaled = {0.0f, 1.0f, 0.0f};
  engine->RunFrame();
  EXPECT_GT(clouds.GetTransform().WorldPosition().y, before);
}

TEST_F(SkyRenderEffect, WithoutACameraTheSkyStaysWithThePlayer) {
  GameObject& tractor = engine->CreateObject("Tractor");
  tractor.GetTransform().SetLocalPosition({-80.0f, 1.0f, 25.0f});
  sky.SetPlayer(&tractor);
  sky.StartSky();
  sky.ChangeWeather("Light Rain");
  RunSeconds(0.2);
  const glm::vec3 clouds = sky.Clouds().Renderer()->WorldBounds().Center();
  EXPECT_NEAR(clouds.x, -80.0f, 0.01f);
  EXPECT_NEAR(clouds.z, 25.0f, 0.01f);
  // The rain emitter may stand up to 10 m from the player along x, where the clouds must be
  // centred to within a centimetre.
  EXPECT_NEAR(sky.Falling().Rain()->GetTransform().WorldPosition().x, -80.0f, 10.0f);

  // The tractor reference must not be used after this. A few frames run before the sky is asked
  // whether it still holds the player.
  engine->Destroy(tractor);
  RunSeconds(0.1);
  EXPECT_EQ(sky.Player(), nullptr) << "a destroyed player is let go, not followed";
}

TEST_F(SkyRenderEffect, DisablingTheSkyGivesBackTheFogItFound) {
  FogSettings scene_fog;
  scene_fog.enabled = true;
  scene_fog.start = 30.0f;
  scene_fog.end = 90.0f;
  // Set before the sky starts, so this is the fog it finds and has to hand back. The mode keeps
  // its default, which the check after disabling expects to be Linear.
  RenderScene::Get().fog = scene_fog;
  StartWithCamera();
  sky.ChangeWeather("Foggy 1");
  RunSeconds(0.5);
  EXPECT_EQ(RenderScene::Get().fog.mode, FogSettings::Mode::ExponentialSquared);

  // No frame runs before the checks, so disabling must itself restore the fog, stop the rain and
  // hide the clouds.
  sky.SetEnabled(false);
  EXPECT_EQ(RenderScene::Get().fog.mode, FogSettings::Mode::Linear);
  EXPECT_FLOAT_EQ(RenderScene::Get().fog.end, 90.0f);
  EXPECT_FALSE(sky.Falling().Rain()->IsPlaying());
  EXPECT_FALSE(sky.Clouds().Renderer()->IsEnabled());

  sky.SetEnabled(true);
  engine->RunFrame();
  EXPECT_EQ(RenderScene::Get().fog.mode, FogSettings::Mode::ExponentialSquared);
  EXPECT_TRUE(sky.Clouds().Renderer()->IsEnabled());
}

}  // namespace
}  // namespace fm
