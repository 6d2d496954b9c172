#pragma once

namespace fm {

class AudioController;
class Engine;

/// The sound player as the first scene that plays a sound places it: its two sources and the
/// effect clips, all from the synthesised clip library.
AudioController& BuildAudioController(Engine& engine);

}  // namespace fm
