#include "game/drive/JobDetail.h"

namespace fm {

void JobDetail::OnCreated() {}

}  // namespace fm
