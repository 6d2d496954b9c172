#include "platform/input/InputNames.h"

#include <string>

#include <SDL.h>

namespace fm {

std::optional<std::int32_t> KeyFromName(std::string_view name) {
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

}  // namespace fm
