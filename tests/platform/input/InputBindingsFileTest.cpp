/*
 * Loads key and gamepad bindings from JSON text and checks which actions respond afterwards. Load
 * writes the text to a file and passes it to the module, and Held then taps a key to see whether
 * it drives an action. The captured log shows whether a problem was reported, and how often.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/DataFolder.h"
#include "platform/input/InputModule.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

class InputBindingsFile : public ::testing::Test {
 protected:
  bool Load(const std::string& json) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is loaded.
    std::ofstream(folder.Path() / "input.json") << json;
    return input.LoadBindings(folder.Path() / "input.json");
  }
  // Presses, reads and releases with a frame after each change, because injected events count from
  // the next BeginFrame. The key is up again on return, so calls do not affect one another.
  bool Held(const char* key, InputAction action) {
    input.InjectKey(key, true);
    input.BeginFrame();
    const bool held = input.IsHeld(action);
    input.InjectKey(key, false);
    input.BeginFrame();
    return held;
  }

  TempFolder folder;
  InputModule input;
  LogCapture log;
};

TEST_F(InputBindingsFile, GoodFileReplacesTheFieldsItNames) {
  EXPECT_TRUE(Load(R"({"Gas": {"keys": ["G", "PageUp"]}, "Horn": {"buttons": ["x"]},
                      "Steer": {"axes": ["rightx"]}})"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Held("G", InputAction::Gas));
  EXPECT_TRUE(Held("PageUp", InputAction::Gas));
  EXPECT_FALSE(Held("W", InputAction::Gas));
  EXPECT_TRUE(Held("H", InputAction::Horn));  // keys not named: kept

  input.InjectButton("x", true);
  input.InjectAxis("righttrigger", 1.0f);  // the gamepad half of Gas was not named: kept
  input.InjectAxis("rightx", 0.6f);
  input.BeginFrame();
  EXPECT_TRUE(input.IsHeld(InputAction::Horn));
  EXPECT_EQ(input.Value(InputAction::Gas), 1.0f);
  EXPECT_NEAR(input.Value(InputAction::Steer), 0.6f, 1e-5f);
}

// Each case pairs one bad entry with a good one for Horn. Load returns false and logs a single
// line, yet J works, and W still drives Gas because its entry was refused.
TEST_F(InputBindingsFile, UnknownNamesAreLoggedOnceAndKeepTheDefault) {
  struct Case {
    const char* json;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"Nitro": {"keys": ["N"]}, "Horn": {"keys": ["J"]}})", "unknown action \"Nitro\""},
      {R"({"Gas": {"keys": ["NoSuchKey"]}, "Horn": {"keys": ["J"]}})", "\"NoSuchKey\""},
      {R"({"Gas": {"buttons": ["turbo"]}, "Horn": {"keys": ["J"]}})", "\"turbo\""},
      {R"({"Gas": {"axes": ["+sidewaysz"]}, "Horn": {"keys": ["J"]}})", "\"+sidewaysz\""},
      {R"({"Gas": "W", "Horn": {"keys": ["J"]}})", "Gas is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::size_t before = log.Lines().size();
    EXPECT_FALSE(Load(c.json));
    ASSERT_EQ(log.Lines().size(), before + 1);
    EXPECT_NE(log.Lines().back().find(c.logged), std::string::npos) << log.Lines().back();
    EXPECT_TRUE(Held("W", InputAction::Gas));
    EXPECT_TRUE(Held("J", InputAction::Horn));  // the good entry beside it still counts
  }
}

TEST_F(InputBindingsFile, BrokenFileKeepsEveryDefault) {
  // An object cut short, a top level that is no object, and an empty file. The first names G
  // before it breaks off, and G must not be bound.
  for (const char* json : {R"({"Gas": {"keys": ["G"])", "[1, 2]", ""}) {
    SCOPED_TRACE(json);
    const std::size_t before = log.Lines().size();
    EXPECT_FALSE(Load(json));
    EXPECT_EQ(log.Lines().size(), before + 1);
    EXPECT_TRUE(log.Contains("keeping the default input bindings"));
    EXPECT_TRUE(Held("W", InputAction::Gas));
    EXPECT_FALSE(Held("G", InputAction::Gas));
  }
}

TEST_F(InputBindingsFile, ReloadStartsFromTheDefaultsAndAMissingFileIsQuiet) {
  EXPECT_TRUE(Load(R"({"Gas": {"keys": ["G"]}})"));
  // This folder is never created, so there is no bindings file. That counts as success without a
  // log line, and the earlier G binding gives way to the defaults.
  DataFolder::Use(folder.Path() / "empty");
  EXPECT_TRUE(input.LoadBindingsFromDataFolder());
  // Use is called on no object, so its setting would carry over into later tests if it were not
  // put back.
  DataFolder::ResetToDefault();
  EXPECT_TRUE(Held("W", InputAction::Gas));
  EXPECT_TRUE(log.Lines().empty());
}

// An unknown name returns false and writes one log line per call, so three calls make three lines.
TEST_F(InputBindingsFile, UnknownInjectedNamesAreRefused) {
  EXPECT_FALSE(input.InjectKey("NoSuchKey", true));
  EXPECT_FALSE(input.InjectButton("turbo", true));
  EXPECT_FALSE(input.InjectAxis("sideways", 1.0f));
  EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace fm
