#pragma once

#include "content/GameContent.h"

namespace fm {

class CPManager;
class Engine;

/// The cross-promotion manager with the content's feed settings; the running game's own store
/// identifier keeps the feed from promoting it.
CPManager& BuildCPManager(Engine& engine, const GameContent& content);

}  // namespace fm
