#pragma once

#include <string_view>

#include "platform/xml/XmlDocument.h"

namespace fm {

/// Cleans one section of the cross-promotion feed in place, so that the placements can address
/// its ads by index: every child that is not a usable "ad" element goes, and so does every ad
/// for the running game itself.
class CPFeedFilter {
 public:
  /// True when at least one ad is left. An ad is usable when it is an element named "ad" with
  /// child elements "imagelink", "storelink" and "identifier"; its identifier may be empty.
  static bool FilterAndSetupAdNode(XmlNode section, std::string_view own_identifier);
};

}  // namespace fm
