#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/data/PreferenceKeys.h"
#include "game/settings/SettingsOptions.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

/// The line of `log` that starts with `start`, or empty.
std::string LineStarting(const std::string& log, const std::string& start) {
  const std::size_t at = log.find(start);
  if (at == std::string::npos) return {};
  return log.substr(at, log.find('\n', at) - at);
}

// A level stored by an earlier run is the one the window is made for: the depth buffer a
// window gets cannot change once it is open, so the level must be applied before.
TEST(StoredGraphicsWindow, TheWindowIsMadeForTheStoredPresetAndItsFirstFrameDrawsAtIt) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display (the test script starts Xvfb)";
  struct Case {
    const char* preset;
    const char* level;
    /// Two samples and a scaled view are drawn into a buffer of the renderer's own, so such a
    /// level wants a window without depth; a full-size plain view draws straight into it.
    bool window_depth;
    const char* view;
  };
  const Case cases[] = {
      {"Special", "quality level 5 \"Ultra\"", false, "view 1280x720 with 2 samples"},
      {"Low", "quality level 0 \"Very Low\"", false, "view 426x240 with 1 samples"},
      {"High", "quality level 3 \"High\"", true, "view 1280x720 with 1 samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::filesystem::create_directories(data);
    {
      const GraphicsPreset* preset = FindGraphicsPreset(c.preset);
      ASSERT_NE(preset, nullptr);
      auto store = PreferenceStore::Open(data / "preferences.db");
      store->SetString(pref::Graphics.Key(), preset->name);
      store->SetString(pref::Shadows.Key(), preset->shadows);
      store->SetString(pref::AntiAliasing.Key(), preset->anti_aliasing);
      store->SetString(pref::CameraFar.Key(), preset->camera_far);
      store->SetString(pref::Effects.Key(), preset->effects);
      store->SetString(pref::TextureQuality.Key(), preset->texture_quality);
    }
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--scene PlayMode --trailer 1 --vehicle 0 --windowed 1280x720 "
                                                       "--frames 3 --data-dir " +
                                                           Quote(data));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.find("running headless instead"), std::string::npos) << "no window could be opened";
    const std::string window = LineStarting(run.err, "furrowmark info: window: made for ");
    const std::string frame = LineStarting(run.err, "furrowmark info: renderer: first frame at ");
    const std::string made_for = std::string(c.level) + " with ";
    if (window.find(made_for) == std::string::npos) {
      ADD_FAILURE() << "the window was not made for the stored level: " << window << "\n" << run.err;
      continue;
    }
    const int depth_bits = std::atoi(window.c_str() + window.find(made_for) + made_for.size());
    EXPECT_EQ(depth_bits > 0, c.window_depth) << window;
    EXPECT_NE(frame.find(std::string(c.level) + ": " + c.view + ","), std::string::npos) << frame << "\n" << run.err;
    EXPECT_EQ(run.err.find("first frame", run.err.find("first frame") + 1), std::string::npos) << "said once";
  }
}

}  // namespace
}  // namespace fm

#endif
