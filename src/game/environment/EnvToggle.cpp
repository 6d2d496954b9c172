#include "game/environment/EnvToggle.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fm {

void EnvToggle::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Player") || Env.Get() != nullptr) return;
  GameObject* piece = GetEngine().Templates().Create("GamePlay/" + Owner().Name());
  if (piece == nullptr) return;
  Env = piece;
  piece->Show();
}

void EnvToggle::OnTriggerExit(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (GameObject* piece = Env.Get()) GetEngine().Destroy(*piece);
  Env = Ref<GameObject>();
}

void EnvToggle::OnDestroyed() {
  // The piece is a root of its own: without this it would outlive an environment torn down
  // before the scene ends (a restart).
  if (GameObject* piece = Env.Get()) GetEngine().Destroy(*piece);
}

}  // namespace fm
