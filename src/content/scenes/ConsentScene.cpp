#include "content/scenes/ConsentScene.h"

#include "content/GameContent.h"
#include "game/data/GameController.h"
#include "platform/core/Engine.h"

namespace fm {

void RegisterConsentScene(Engine& engine, const GameContent& content) {
  const int starting_cash = content.starting_cash;
  engine.Scenes().Register(kConsentSceneName, 0, [starting_cash](Engine& e) {
    GameObject& object = e.CreateObject("GameController");
    object.AddComponent<GameController>().TotalCash = starting_cash;
  });
}

}  // namespace fm
