#pragma once

#include "platform/core/Component.h"

namespace fm {

/// A trigger volume on the road: when the player's vehicle passes it, the normal interstitial is
/// refreshed. It acts once per scene visit.
class CacheAd : public Component {
 protected:
  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace fm
