/*
 * Tests the SDL backend without a sound card by choosing SDL's audio driver through environment
 * variables. The dummy driver shows that opening works, a driver that does not exist shows the
 * fall back to silence, and the disk driver writes the mixed samples to a file that can be
 * examined. SDL looks at these variables when audio is opened, so each must be set before the
 * backend is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

/// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  // The old value is copied before `setenv`, which may overwrite the text `getenv` points to. The
  // name is kept only as a pointer, so it must outlive this object; the tests pass literals.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was not set before is removed again rather than left empty, which is why the
  // old value is optional.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the old value twice, the first time too early.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Reads raw floats in the machine's own byte order until the file ends; a cut-off float at the end
// is dropped.
std::vector<float> ReadFloats(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  return samples;
}

TEST(SdlAudioBackend, OpensWithTheDummyDriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::string error;
  auto backend = SdlAudioBackend::Open(error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_EQ(backend->DriverName(), "dummy");
  EXPECT_EQ(backend->SampleRate(), AudioClip::kSampleRate);
  EXPECT_TRUE(backend->IsAudible());
}

TEST(SdlAudioBackend, NoDeviceMeansSilentWithOneLogLine) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  // Asking for an unknown driver makes opening fail, yet the caller still gets a usable backend
  // and one line in the log.
  std::unique_ptr<AudioBackend> backend = SdlAudioBackend::OpenOrSilent();
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->IsAudible());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("running silent"));
}

// The disk driver writes what the callback mixed (mono float samples) to a file in real time.
class DiskAudio : public ::testing::Test {
 protected:
  /// Plays `clip_name` through the SDL backend for a while of real time; returns what was mixed.
  std::vector<float> Record(const char* clip_name, float sfx_decibels) {
    // The inner block ends before the file is read, so the backend has been destroyed and the file
    // is complete by then.
    const std::filesystem::path file = folder.Path() / "mixed.raw";
    {
      ScopedEnv driver("SDL_AUDIODRIVER", "disk");
      ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
      std::string error;
      auto backend = SdlAudioBackend::Open(error);
      if (backend == nullptr) {
        // The ASSERT macros cannot be used in a function that returns a value; the empty result
        // then fails the callers' size check.
        ADD_FAILURE() << error;
        return {};
      }
      Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
      AudioModule audio(engine, std::move(backend));
      audio.Mixer().SetFloat("SfxEx", sfx_decibels);
      AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
      source.clip = clips.Get(clip_name);
      // Looping keeps the sound going for the whole recording, whatever the clip's length.
      source.loop = true;
      source.Play();
      // The source only starts playing in the engine; this frame runs the module once before the
      // wait. During the wait the engine's clock stands still while SDL's audio thread goes on
      // mixing.
      engine.RunFrame();
      SDL_Delay(300);
    }
    return ReadFloats(file);
  }

  TempFolder folder;
  ProceduralClips clips;
};

TEST_F(DiskAudio, PlayedClipIsMixedAndASilencedGroupIsNot) {
  const std::vector<float> heard = Record("Horn1", 0.0f);
  // Without a minimum length, the checks on an empty recording would prove nothing.
  ASSERT_GT(heard.size(), 4096u);
  float peak = 0.0f;
  for (float s : heard) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);

  // This records to the same path, so the earlier loud samples must have been replaced for the
  // zeros below to hold.
  const std::vector<float> muted = Record("Horn1", -80.0f);
  ASSERT_GT(muted.size(), 4096u);
  for (float s : muted) ASSERT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace fm
