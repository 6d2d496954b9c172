#pragma once

#include "platform/core/Component.h"

namespace fm {

/// The drive of one job. So far only the step the coupled trailer calls; the rest of the
/// drive (set-up, cockpit, fuel, cargo, completion) builds on this class.
class PlayController final : public Component {
 public:
  /// The trailer is coupled and its half-second freeze is over.
  void OnTrailerAttached();
  bool TrailerAttached() const { return trailer_attached_; }

 private:
  bool trailer_attached_ = false;
};

}  // namespace fm
