#include "game/drive/PlayController.h"

namespace fm {

void PlayController::OnTrailerAttached() { trailer_attached_ = true; }

}  // namespace fm
