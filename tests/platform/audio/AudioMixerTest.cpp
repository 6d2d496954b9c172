/*
 * Checks how the mixer turns decibel settings into linear gains and how a group's own gain
 * combines with the master's. Parameters are set by name, and the effect is read back through
 * `GroupGain`; a name the mixer does not know must change nothing and leave a log line.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

TEST(AudioMixer, DecibelsToGain) {
  struct Case {
    float decibels;
    float gain;
  };
  // The gain is 10^(dB/20), so -6 dB gives 10^-0.3 = 0.501187. From -80 dB down it is cut to zero,
  // while -79.9 dB still follows the formula.
  const Case cases[] = {{0.0f, 1.0f},     {-6.0f, 0.501187f}, {-20.0f, 0.1f}, {-40.0f, 0.01f},
                        {-80.0f, 0.0f},   {-120.0f, 0.0f},    {6.0f, 1.995262f}, {-79.9f, 1.0116e-4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-5f);
  }
  // Exactly zero, where the formula alone would give 0.0001 at -80 dB.
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80.5f), 0.0f);
}

TEST(AudioMixer, GroupsFeedMaster) {
  AudioMixer mixer;
  EXPECT_EQ(mixer.GroupGain(AudioGroup::Sfx), 1.0f);
  ASSERT_TRUE(mixer.SetFloat("SfxEx", -6.0f));
  ASSERT_TRUE(mixer.SetFloat("MasterEx", -6.0f));
  const float half = AudioMixer::DecibelsToGain(-6.0f);
  // The two gains multiply: 0.501187 squared is about 0.2512. Music has no setting of its own yet,
  // so it gets the master's gain alone.
  EXPECT_NEAR(mixer.GroupGain(AudioGroup::Sfx), half * half, 1e-6f);
  EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), half, 1e-6f);
  EXPECT_NEAR(mixer.GroupGain(AudioGroup::Master), half, 1e-6f);

  mixer.SetFloat("MusicEx", -80.0f);
  EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 0.0f);
  mixer.SetFloat("MasterEx", -80.0f);
  EXPECT_EQ(mixer.GroupGain(AudioGroup::Sfx), 0.0f);

  // What is read back is the decibel value as set, untouched by the master now being at -80.
  float read = 1.0f;
  EXPECT_TRUE(mixer.GetFloat("SfxEx", read));
  EXPECT_EQ(read, -6.0f);
}

TEST(AudioMixer, UnknownParameterIsLoggedAndRefused) {
  AudioMixer mixer;
  LogCapture log;
  float read = 3.0f;
  EXPECT_FALSE(mixer.SetFloat("VoiceEx", -10.0f));
  // Names are matched by case, and a refused read leaves the caller's variable as it was.
  EXPECT_FALSE(mixer.GetFloat("masterex", read));
  EXPECT_EQ(read, 3.0f);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("\"VoiceEx\""));
  EXPECT_EQ(mixer.GroupGain(AudioGroup::Master), 1.0f);
}

}  // namespace
}  // namespace fm
