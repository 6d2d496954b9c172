#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fm {

/// Every sound of the game, synthesised on first use (there are no sound files): interface
/// sounds, the tractor's sounds, rain, the menu tunes and the farm animals. The same on every run.
class ProceduralClips {
 public:
  /// Names them all; each is synthesised the first time its samples are asked for.
  ProceduralClips();
  /// One library for the whole process, made on first use.
  static const ProceduralClips& Shared();

  /// The clip of that name; null, with a log line, for an unknown one.
  std::shared_ptr<const AudioClip> Get(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace fm
