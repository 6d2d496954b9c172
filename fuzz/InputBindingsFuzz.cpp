// input.json as the game reads it from the data folder. The bindings it leaves are written back
// as an input.json by their shown names and loaded again over the defaults: every name the
// loader accepts must name the same key, button or axis when the game shows it to the player.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputNames.h"

namespace {

using nlohmann::json;
constexpr const char* kTarget = "input";

std::string AxisName(const fm::AxisBinding& axis) {
  const std::string sign = axis.half > 0 ? "+" : axis.half < 0 ? "-" : "";
  return sign + fm::GamepadAxisName(axis.axis);
}

json Written(const fm::InputBindings& bindings) {
  json file = json::object();
  for (std::size_t i = 0; i < fm::kInputActionCount; ++i) {
    const auto action = static_cast<fm::InputAction>(i);
    const fm::ActionBinding& b = bindings.For(action);
    json keys = json::array();
    for (std::int32_t key : b.keys) keys.push_back(fm::KeyName(key));
    json buttons = json::array();
    for (int button : b.buttons) buttons.push_back(fm::GamepadButtonName(button));
    json axes = json::array();
    for (const fm::AxisBinding& axis : b.axes) axes.push_back(AxisName(axis));
    file[std::string(fm::ActionName(action))] = {{"keys", keys}, {"buttons", buttons}, {"axes", axes}, {"tilt", b.tilt}};
  }
  return file;
}

bool Same(const fm::InputBindings& a, const fm::InputBindings& b) {
  for (std::size_t i = 0; i < fm::kInputActionCount; ++i) {
    const fm::ActionBinding& x = a.For(static_cast<fm::InputAction>(i));
    const fm::ActionBinding& y = b.For(static_cast<fm::InputAction>(i));
    if (x.keys != y.keys || x.buttons != y.buttons || x.tilt != y.tilt || x.axes.size() != y.axes.size()) return false;
    for (std::size_t j = 0; j < x.axes.size(); ++j) {
      if (x.axes[j].axis != y.axes[j].axis || x.axes[j].half != y.axes[j].half) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = fm::fuzz::Scratch() / "input.json";
  static const std::filesystem::path rewritten = fm::fuzz::Scratch() / "input.rewritten.json";
  // Made once: looking up the default names costs more than a whole small input.
  static const fm::InputBindings defaults = fm::InputBindings::Defaults();
  fm::fuzz::WriteFile(file, {data, size});

  fm::InputBindings loaded = defaults;
  loaded.LoadOverrides(file);
  fm::InputBindings twice = defaults;
  twice.LoadOverrides(file);
  FM_FUZZ_CHECK(kTarget, Same(loaded, twice), "the same input.json loads two different ways");

  const json written = Written(loaded);
  const std::string text = written.dump();
  fm::fuzz::WriteFile(rewritten, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  fm::InputBindings reloaded = defaults;
  FM_FUZZ_CHECK(kTarget, reloaded.LoadOverrides(rewritten), "the loaded bindings, written back, are refused: " + text);
  FM_FUZZ_CHECK(kTarget, Same(loaded, reloaded), "the loaded bindings, written back, load differently: " + text);
  return 0;
}
