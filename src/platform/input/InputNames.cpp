/*
 * Translates between SDL's names and its numeric codes for keys, pad buttons and axes, with an
 * unknown name giving nullopt and an unknown code an empty string.
 */
#include "platform/input/InputNames.h"

#include <string>

#include <SDL.h>

namespace fm {

std::optional<std::int32_t> KeyFromName(std::string_view name) {
  // The copy into a std::string supplies the terminating zero that SDL needs and a string_view
  // need not have.
  const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  return static_cast<std::int32_t>(key);
}

std::optional<int> GamepadButtonFromName(std::string_view name) {
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return static_cast<int>(button);
}

std::optional<int> GamepadAxisFromName(std::string_view name) {
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
  if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
  return static_cast<int>(axis);
}

std::string KeyName(std::int32_t key) { return SDL_GetKeyName(static_cast<SDL_Keycode>(key)); }

std::string GamepadButtonName(int button) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL answers null for a button it has no name for, and building a std::string from null is
  // undefined. InputBindings::Save leaves out buttons whose name comes back empty.
  return name != nullptr ? name : "";
}

std::string GamepadAxisName(int axis) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
  return name != nullptr ? name : "";
}

}  // namespace fm
