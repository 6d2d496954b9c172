/*
 * Ends the drive when an object tagged "Cargo" or "cargo" hits this one, using the game
 * controller's shared IsGameOver flag to ignore further contacts.
 */
#include "game/drive/GameOver.h"

#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fm {

void GameOver::OnCollisionEnter(const Collision& collision) {
  if (collision.other == nullptr) return;
  if (!collision.other->CompareTag("Cargo") && !collision.other->CompareTag("cargo")) return;
  GameController& controller = GameController::Instance();
  if (controller.IsGameOver) return;
  // Set before the routine starts, so another contact meanwhile can't start a second one.
  controller.IsGameOver = true;
  if (auto* play = GetEngine().FindFirstOfType<PlayController>()) play->StartRoutine(play->OnGameOver(), "OnGameOver");
}

}  // namespace fm
