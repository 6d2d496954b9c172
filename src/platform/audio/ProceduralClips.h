#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fm {

/// Every sound of the game, synthesised on first use (there are no sound files): interface
/// sounds, the tractor's sounds, rain, the menu tunes and the farm animals. The same on every run.
/// Short clips stay made for the whole process; a long one (a tune) only while something holds
/// it, and is made again when next asked for, so the menu's music does not stay in the drive.
class ProceduralClips {
 public:
  /// Names them all; each is synthesised the first time its samples are asked for.
  ProceduralClips();
  /// One library for the whole process, made on first use.
  static const ProceduralClips& Shared();

  /// The clip of that name; null, with a log line, for an unknown one.
  std::shared_ptr<const AudioClip> Get(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }

  /// Clips longer than this are held only while in use.
  static constexpr double kKeptSeconds = 5.0;

 private:
  using Recipe = AudioClip (*)();
  struct Entry {
    Recipe recipe = nullptr;
    /// What the recipe makes, so a clip's length is known without making it.
    std::size_t samples = 0;
    /// Made for the whole process; null for a long clip.
    std::shared_ptr<const AudioClip> kept;
    /// A long clip while something holds it.
    std::weak_ptr<const AudioClip> in_use;
  };
  static std::shared_ptr<const AudioClip> Make(const std::string& name, const Entry& entry);

  std::vector<std::string> names_;
  mutable std::mutex mutex_;
  mutable std::vector<Entry> entries_;
};

}  // namespace fm
