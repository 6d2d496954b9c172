#include "game/drive/PlayController.h"

namespace fm {

void PlayController::OnTrailerAttached() { trailer_attached_ = true; }

Routine PlayController::OnJobCompleteCo() {
  ++job_complete_calls_;
  co_return;
}

Routine PlayController::OnGameOver() {
  ++game_over_calls_;
  co_return;
}

void PlayController::OnBtnClick(std::string_view btnname) { button_clicks_.emplace_back(btnname); }

}  // namespace fm
