#pragma once

namespace fm {

class Engine;
class GameContent;

/// Build index 0, where every launch begins: it places the run's services (game controller,
/// analytics, sound and ads managers), asks once for the privacy terms and starts the ads SDK
/// only after acceptance; then build index 1, the welcome screen, leads into the loading scene.
void RegisterConsentScene(Engine& engine, const GameContent& content);

inline constexpr const char* kConsentSceneName = "Consent";
inline constexpr const char* kWelcomeSceneName = "Welcome";

}  // namespace fm
