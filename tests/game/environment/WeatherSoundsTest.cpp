/*
 * Checks that the weather's sounds follow the sky. `Under` sets an hour, season and weather and
 * waits; the tests then read the loops for rain, wind and night, or count thunder rolls against
 * the sky's lightning flashes. The sound component is attached to the sky's own object before the
 * sky is started.
 */
#include <gtest/gtest.h>

#include "content/world/WeatherSoundSources.h"
#include "game/environment/WeatherSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class WeatherSoundsTest : public ::testing::Test {
 protected:
  WeatherSoundsTest() {
    game.AddPresentation();
    GameObject& object = game.GetEngine().CreateObject("Sky");
    sky = &object.AddComponent<SkySystem>();
    sky->automatic_season = false;
    // Without a blend the new weather applies at once, so the wait in `Under` is left for the
    // sounds to settle.
    sky->weather_blend_seconds = 0.0f;
    sounds = &AddWeatherSounds(object);
    sky->StartSky();
  }
  void Under(int hour, const char* weather, Season season = Season::Summer) {
    sky->SetClock(2021, 1, hour, 0, 0);
    sky->ChangeSeason(season);
    sky->ChangeWeather(weather);
    game.RunSeconds(3.0);
  }
  // A source that still runs at a volume of 0.01 or less counts as silent, so a loop at the end of
  // its fade is not taken for an audible one.
  bool Playing(const Ref<AudioSource>& source) const { return source->IsPlaying() && source->volume > 0.01f; }

  GameHarness game;
  SkySystem* sky = nullptr;
  WeatherSounds* sounds = nullptr;
};

TEST_F(WeatherSoundsTest, TheLoopsFollowTheRainTheWindAndTheNight) {
  struct Case {
    int hour;
    const char* weather;
    Season season;
    bool rain, wind, night;
  };
  // The storm cases show what overrides what: at hour 24 a storm silences the night loop, and in
  // winter it keeps the wind but has no rain. The last case has clouds alone, which make no sound.
  const Case cases[] = {
      {12, "Clear Sky", Season::Summer, false, false, false},
      {24, "Clear Sky", Season::Summer, false, false, true},
      {12, "Light Rain", Season::Summer, true, false, false},
      {12, "Heavy Rain", Season::Summer, true, false, false},
      {24, "Storm", Season::Summer, true, true, false},
      {12, "Storm", Season::Winter, false, true, false},
      {17, "Cloudy 4", Season::Summer, false, false, false},
  };
  for (const Case& c : cases) {
    Under(c.hour, c.weather, c.season);
    EXPECT_EQ(Playing(sounds->RainLoop), c.rain) << c.hour << " " << c.weather;
    EXPECT_EQ(Playing(sounds->WindLoop), c.wind) << c.hour << " " << c.weather;
    EXPECT_EQ(Playing(sounds->NightLoop), c.night) << c.hour << " " << c.weather;
  }
  Under(12, "Clear Sky");
  // Stricter than `Playing`: the source must really have stopped, not just have been turned down.
  EXPECT_FALSE(sounds->RainLoop->IsPlaying()) << "a silent loop stops";
}

TEST_F(WeatherSoundsTest, ThunderFollowsEachFlash) {
  Under(12, "Storm");
  int thunders = 0;
  bool was_playing = false;
  double last_position = 0.0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    game.RunFrames(1);
    const AudioSource& thunder = *sounds->Thunder.Get();
    // A new roll: it starts, or starts over from the top while the last one still rumbles.
    if (thunder.IsPlaying() && (!was_playing || thunder.Position() < last_position)) ++thunders;
    was_playing = thunder.IsPlaying();
    last_position = thunder.Position();
  }
  EXPECT_GE(sky->FlashCount(), 3);
  // Thunder comes some time after its flash, so the run may end between the two. With 3 flashes,
  // either 2 or 3 rolls are accepted.
  EXPECT_GE(thunders, sky->FlashCount() - 1) << "one roll for each flash, bar one still on its way";
  EXPECT_LE(thunders, sky->FlashCount());
}

}  // namespace
}  // namespace fm
