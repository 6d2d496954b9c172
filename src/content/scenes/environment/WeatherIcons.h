#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

class GameObject;
class Texture;

enum class WeatherIcon { Sun, Moon, ClearSky, Clouds, Fog, Snow, Rain, Storm, Spring, Summer, Winter, Autumn };

/// The RGBA pixels of an icon, `size` by `size`, drawn from circles and bars.
std::vector<std::uint8_t> PaintWeatherIcon(WeatherIcon icon, int size);
/// The icon's texture, painted when first drawn.
std::shared_ptr<Texture> WeatherIconTexture(WeatherIcon icon);
/// An element showing the icon; takes no presses.
GameObject& WeatherIconImage(GameObject& parent, const std::string& name, WeatherIcon icon, glm::vec2 anchor,
                             glm::vec2 pivot, glm::vec2 position, glm::vec2 size);

}  // namespace fm
