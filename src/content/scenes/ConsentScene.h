#pragma once

namespace fm {

class Engine;
class GameContent;

/// Build index 0, where every launch begins: for now it places the process-wide game controller,
/// analytics and ads managers and starts the ads SDK; the consent screen itself comes later.
void RegisterConsentScene(Engine& engine, const GameContent& content);

inline constexpr const char* kConsentSceneName = "Consent";

}  // namespace fm
