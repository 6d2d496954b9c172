/*
 * Answers from a forced mode or, by default, from the state of the network interfaces; no packet
 * is sent, so true does not prove that a server answers.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace fm {

namespace {
Reachability::Mode mode = Reachability::Mode::Detect;
}

void Reachability::SetMode(Mode new_mode) { mode = new_mode; }

Reachability::Mode Reachability::GetMode() { return mode; }

bool Reachability::IsReachable() {
  switch (mode) {
    case Mode::ForceOffline: return false;
    case Mode::ForceOnline: return true;
    case Mode::Detect: break;
  }
  return AnyInterfaceUp();
}

bool Reachability::AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  // A failed query counts as offline.
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    // One interface that is up, running, not loopback and has an address is enough.
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && entry->ifa_addr != nullptr;
  }
  ::freeifaddrs(list);
  return up;
}

}  // namespace fm
