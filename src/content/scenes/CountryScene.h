#pragma once

namespace fm {

class Engine;
class GameContent;

/// "Country": the whole country under the sun with every location object shown, and a free
/// camera to fly over it. The place to look at the world without a job.
void RegisterCountryScene(Engine& engine, const GameContent& content);

inline constexpr const char* kCountrySceneName = "Country";

}  // namespace fm
