#include "content/GameContent.h"

#include "content/ContentFile.h"
#include "content/scenes/ConsentScene.h"
#include "content/scenes/GalleryScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace fm {

std::filesystem::path GameContent::DefaultFolder() { return FURROWMARK_DEFAULT_CONTENT_DIR; }

GameContent GameContent::Load(const std::filesystem::path& folder) {
  GameContent content;
  ContentFile file(folder / "game.json");
  const nlohmann::json& controller = file.Section("gameController");
  content.starting_cash = file.Int(controller, "gameController", "startingCash", content.starting_cash);
  const nlohmann::json& layers = file.Section("layers");
  for (auto it = layers.begin(); it != layers.end(); ++it) {
    const int number = file.Int(layers, "layers", it.key(), -1);
    if (number >= 0) content.layers[it.key()] = number;
  }
  return content;
}

void GameContent::Register(Engine& engine) const {
  for (const auto& [name, number] : layers) Layers::Define(number, name);
  RegisterConsentScene(engine, *this);
  RegisterGalleryScene(engine);
}

}  // namespace fm
