/*
 * Checks how key and pad button bindings are changed, saved, loaded and captured. The rebinding
 * tests start from the defaults, give an action a key or button, and read back by name both that
 * action and the one that lost it. The file tests write into a temporary folder, load the result
 * into a new module, and compare it with what was saved or with the defaults. The capture tests
 * keep one order: ask for the next press, inject it, begin a frame, then take the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputNames.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

// Turns key codes into names in their stored order, so comparing two results also checks which key
// comes first.
std::vector<std::string> Keys(const InputBindings& bindings, InputAction action) {
  std::vector<std::string> names;
  for (const std::int32_t key : bindings.For(action).keys) names.push_back(KeyName(key));
  return names;
}

std::vector<std::string> Buttons(const InputBindings& bindings, InputAction action) {
  std::vector<std::string> names;
  for (const int button : bindings.For(action).buttons) names.push_back(GamepadButtonName(button));
  return names;
}

using Names = std::vector<std::string>;

TEST(InputRebind, AKeyTakenFromAnotherActionIsSwappedNeverLost) {
  struct Case {
    InputAction action;
    const char* key;
    Names now;
    // Empty when no other action gave up a key, which includes an action being given a key it
    // already had.
    std::optional<InputAction> swapped;
    Names theirs;
  };
  const Case cases[] = {
      {InputAction::Horn, "K", {"K"}, std::nullopt, {}},
      {InputAction::Horn, "L", {"L"}, InputAction::Lights, {"H"}},
      {InputAction::Gas, "S", {"S", "Up"}, InputAction::Brake, {"W", "Down"}},
      {InputAction::Gas, "Up", {"Up", "W"}, std::nullopt, {}},
      // The look keys share the arrows on purpose and are not the player's to bind.
      {InputAction::Horn, "Left", {"Left"}, InputAction::SteerLeft, {"A", "H"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ActionName(c.action)) + " <- " + c.key);
    InputBindings bindings = InputBindings::Defaults();
    // The new key takes the first slot, and the key it pushes out fills the slot the other action
    // lost. Gas starts as W, Up and Brake as S, Down, so giving S to Gas leaves S, Up and W, Down.
    // Giving Gas its own second key, Up, just turns its order round.
    const std::optional<InputAction> swapped = bindings.RebindKey(c.action, *KeyFromName(c.key));
    EXPECT_EQ(Keys(bindings, c.action), c.now);
    EXPECT_EQ(swapped, c.swapped);
    if (c.swapped) {
      EXPECT_EQ(Keys(bindings, *c.swapped), c.theirs);
    }
    // Left serves both SteerLeft and LookLeft by default, and taking it for Horn must change
    // SteerLeft alone.
    EXPECT_EQ(Keys(bindings, InputAction::LookLeft), Names{"Left"});
  }
}

TEST(InputRebind, APadButtonSwapsLikeAKeyAndAnActionWithoutOneTakesItFromTheOther) {
  InputBindings bindings = InputBindings::Defaults();
  // Lights held y, so it receives the a that HandBrake gives up.
  EXPECT_EQ(bindings.RebindButton(InputAction::HandBrake, *GamepadButtonFromName("y")), InputAction::Lights);
  EXPECT_EQ(Buttons(bindings, InputAction::HandBrake), Names{"y"});
  EXPECT_EQ(Buttons(bindings, InputAction::Lights), Names{"a"});
  // Gas has the trigger but no button: the engine's button moves over and the engine is told.
  EXPECT_EQ(bindings.RebindButton(InputAction::Gas, *GamepadButtonFromName("x")), InputAction::Engine);
  EXPECT_EQ(Buttons(bindings, InputAction::Gas), Names{"x"});
  // Gas had no button to hand back, so Engine is left with an empty list.
  EXPECT_TRUE(Buttons(bindings, InputAction::Engine).empty());
  EXPECT_EQ(bindings.For(InputAction::Gas).axes.size(), 1u) << "the trigger stays";
}

TEST(InputRebind, SavedBindingsLoadBackAsTheyWereForEveryAction) {
  TempFolder folder;
  InputModule input;
  input.Bindings().RebindKey(InputAction::Horn, *KeyFromName("K"));
  input.Bindings().RebindKey(InputAction::Gas, *KeyFromName("S"));
  input.Bindings().RebindButton(InputAction::Camera, *GamepadButtonFromName("y"));
  ASSERT_TRUE(input.Bindings().Save(folder.Path() / "input.json"));
  InputModule again;
  // Capturing starts after the rebinding and saving, so the check for no lines covers the load
  // alone.
  LogCapture log;
  EXPECT_TRUE(again.LoadBindings(folder.Path() / "input.json"));
  EXPECT_TRUE(log.Lines().empty());
  for (std::size_t i = 0; i < kInputActionCount; ++i) {
    const auto action = static_cast<InputAction>(i);
    SCOPED_TRACE(std::string(ActionName(action)));
    EXPECT_EQ(Keys(again.Bindings(), action), Keys(input.Bindings(), action));
    EXPECT_EQ(Buttons(again.Bindings(), action), Buttons(input.Bindings(), action));
    EXPECT_EQ(again.Bindings().For(action).axes.size(), input.Bindings().For(action).axes.size());
    EXPECT_EQ(again.Bindings().For(action).tilt, input.Bindings().For(action).tilt);
  }
  // The loop compares one module with the other; this line pins the swapped value itself, the W
  // that Brake got when Gas took S.
  EXPECT_EQ(Keys(again.Bindings(), InputAction::Brake), (Names{"W", "Down"}));
}

TEST(InputRebind, AHandEditedFileLoadsWhatItCanAndKeepsTheDefaultsForTheRest) {
  TempFolder folder;
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // LoadBindings opens the file.
  std::ofstream(folder.Path() / "input.json")
      << R"({"Horn": {"keys": ["K"]}, "Lights": {"keys": ["NoSuchKey"]}, "Wave": {"keys": ["W"]}, "Camera": 7,
             "Engine": {"buttons": ["y"], "keys": "I"}})";
  InputModule input;
  LogCapture log;
  // The result is false as soon as something is refused, yet the usable parts, such as Horn's key,
  // are still applied.
  EXPECT_FALSE(input.LoadBindings(folder.Path() / "input.json"));
  EXPECT_EQ(Keys(input.Bindings(), InputAction::Horn), Names{"K"});
  EXPECT_EQ(Keys(input.Bindings(), InputAction::Lights), Names{"L"});
  EXPECT_EQ(Keys(input.Bindings(), InputAction::Camera), Names{"C"});
  EXPECT_EQ(Keys(input.Bindings(), InputAction::Engine), Names{"I"});
  // The four are the unknown key name, the unknown action Wave, the number given for Camera, and
  // the bare string where Engine's keys need a list.
  EXPECT_EQ(log.Lines().size(), 4u) << "one line for each refused part";
}

class InputCapture : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so no held key or waiting capture carries
  // over.
  InputModule input;
};

TEST_F(InputCapture, ACapturedKeyIsHandedOverAndKeptFromTheActionsUntilLetGo) {
  input.CaptureNextPress();
  input.InjectKey("Escape", true);
  input.BeginFrame();
  const std::optional<InputModule::Captured> captured = input.TakeCaptured();
  ASSERT_TRUE(captured.has_value());
  EXPECT_EQ(captured->kind, InputModule::Captured::Kind::Key);
  EXPECT_EQ(KeyName(captured->code), "Escape");
  EXPECT_FALSE(input.TakeCaptured().has_value()) << "handed over once";
  EXPECT_FALSE(input.Capturing());
  EXPECT_FALSE(input.WasPressed(InputAction::Pause)) << "binding Escape does not also pause";
  // Escape is still down in this frame, so hiding the press for its first frame alone would not be
  // enough.
  input.BeginFrame();
  EXPECT_FALSE(input.IsHeld(InputAction::Pause));
  // The release belongs to the captured press as well: Pause must not see it, but it ends the hold
  // on the key.
  input.InjectKey("Escape", false);
  input.BeginFrame();
  EXPECT_FALSE(input.WasReleased(InputAction::Pause));
  input.InjectKey("Escape", true);
  input.BeginFrame();
  EXPECT_TRUE(input.WasPressed(InputAction::Pause)) << "the next press is the action's again";
}

TEST_F(InputCapture, APadButtonIsCapturedTooAndACancelledCaptureTakesNothing) {
  input.CaptureNextPress();
  input.BeginFrame();
  EXPECT_FALSE(input.TakeCaptured().has_value()) << "still waiting";
  input.InjectButton("a", true);
  input.BeginFrame();
  const std::optional<InputModule::Captured> captured = input.TakeCaptured();
  ASSERT_TRUE(captured.has_value());
  EXPECT_EQ(captured->kind, InputModule::Captured::Kind::Button);
  EXPECT_EQ(GamepadButtonName(captured->code), "a");
  EXPECT_FALSE(input.IsHeld(InputAction::HandBrake));
  // Let go before the second half, so that no captured button is still down when the next capture
  // begins.
  input.InjectButton("a", false);
  input.BeginFrame();

  input.CaptureNextPress();
  input.CancelCapture();
  // With the capture cancelled, H goes to Horn as an ordinary press.
  input.InjectKey("H", true);
  input.BeginFrame();
  EXPECT_FALSE(input.TakeCaptured().has_value());
  EXPECT_TRUE(input.WasPressed(InputAction::Horn));
}

}  // namespace
}  // namespace fm
