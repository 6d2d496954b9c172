#pragma once

namespace fm {

/// The mixer group a source plays through. Music and Sfx feed Master.
enum class AudioGroup { Master, Music, Sfx };

}  // namespace fm
