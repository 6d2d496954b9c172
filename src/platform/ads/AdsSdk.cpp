/*
 * Keeps the process-wide SDK pointer, and hands out a lazily made no-fill SDK while it is null.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/ads/NoFillAdsSdk.h"

namespace fm {

namespace {
AdsSdk* installed = nullptr;
}

void Ads::Use(AdsSdk* sdk) { installed = sdk; }

AdsSdk& Ads::Sdk() {
  if (installed != nullptr) return *installed;
  static NoFillAdsSdk stand_in;
  return stand_in;
}

}  // namespace fm
