/*
 * Mixes clips straight into buffers, with no engine or device, and checks which clip sample lands
 * at which place. `Replace` hands over the full set of voices and `Mix` then fills the next
 * stretch of output. Clips and mixer both run at 1000 samples per second, so at pitch 1 one output
 * sample is one clip sample.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceMixer.h"

namespace fm {
namespace {

// A ramp 0, 1, 2, ... (scaled) shows where each voice reads from.
AudioClip Ramp(int samples) {
  std::vector<float> data(samples);
  for (int i = 0; i < samples; ++i) data[i] = 0.01f * static_cast<float>(i);
  return AudioClip("Ramp", std::move(data), 1000);
}

TEST(VoiceMixer, ReadsOnAcrossHandOversAndRestartsOnANewStart) {
  const AudioClip clip = Ramp(50);
  VoiceMixer mixer(1000);
  // The source id and start count together tell the mixer whether a voice is the same sound going
  // on or a new start.
  AudioVoice voice{.source_id = 7, .start_count = 1, .clip = &clip};
  mixer.Replace({&voice, 1});
  std::vector<float> out(10);
  mixer.Mix(out);
  EXPECT_NEAR(out[9], 0.09f, 1e-6f);

  mixer.Replace({&voice, 1});  // the next frame's hand-over: same sound
  mixer.Mix(out);
  // The first buffer used samples 0 to 9, so this one goes on with sample 10.
  EXPECT_NEAR(out[0], 0.10f, 1e-6f);

  voice.start_count = 2;  // played again
  mixer.Replace({&voice, 1});
  mixer.Mix(out);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f);
}

TEST(VoiceMixer, PitchGainLoopAndEnd) {
  const AudioClip clip = Ramp(50);
  VoiceMixer mixer(1000);
  AudioVoice fast{.source_id = 1, .start_count = 1, .clip = &clip, .gain = 0.5f, .pitch = 2.0f};
  mixer.Replace({&fast, 1});
  std::vector<float> out(30);
  mixer.Mix(out);
  // At pitch 2 the fourth output sample reads clip sample 6, 0.06, halved by the gain to 0.03.
  EXPECT_NEAR(out[3], 0.5f * 0.06f, 1e-6f);
  EXPECT_EQ(out[25], 0.0f);  // 50 samples at double speed are over after 25

  AudioVoice looped{.source_id = 2, .start_count = 1, .clip = &clip, .loop = true};
  mixer.Replace({&looped, 1});
  std::vector<float> long_out(120);
  mixer.Mix(long_out);
  // Output 60 is sample 10 of the second round and output 110 sample 10 of the third, so both read
  // 0.10.
  EXPECT_NEAR(long_out[60], 0.10f, 1e-6f);
  EXPECT_NEAR(long_out[110], 0.10f, 1e-6f);
}

TEST(VoiceMixer, SumIsClampedAndSilentWithoutVoices) {
  const AudioClip loud("Loud", std::vector<float>(100, 0.8f), 1000);
  VoiceMixer mixer(1000);
  const AudioVoice voices[] = {{.source_id = 1, .clip = &loud}, {.source_id = 2, .clip = &loud}};
  mixer.Replace(voices);
  std::vector<float> out(10);
  mixer.Mix(out);
  // The two voices add up to 1.6, which is cut to 1.
  EXPECT_EQ(out[5], 1.0f);
  // The buffer still holds ones from before, so `Mix` has to write zeros even with no voice to
  // play.
  mixer.Replace({});
  mixer.Mix(out);
  EXPECT_EQ(out[5], 0.0f);
}

}  // namespace
}  // namespace fm
