#pragma once

#include "platform/ads/AdsSdk.h"

namespace fm {

/// The errors the simulated network and the stand-in report, with stable codes for the game's logs.
struct AdErrors {
  static constexpr int kNetwork = 2;
  static constexpr int kNoFill = 3;
  static constexpr int kAlreadyShown = 11;
  static constexpr int kDestroyed = 12;
  static constexpr int kAnotherAdShowing = 13;
  static constexpr int kShowFailed = 14;

  static AdError Network() { return {kNetwork, "Network error"}; }
  static AdError NoFill() { return {kNoFill, "No fill"}; }
  static AdError AlreadyShown() { return {kAlreadyShown, "The advert was already shown"}; }
  static AdError Destroyed() { return {kDestroyed, "The advert was destroyed"}; }
  static AdError AnotherAdShowing() { return {kAnotherAdShowing, "Another advert is on screen"}; }
  static AdError ShowFailed() { return {kShowFailed, "The advert could not be shown"}; }
};

}  // namespace fm
