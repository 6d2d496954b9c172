#include "game/ads/crosspromo/CPFeedFilter.h"

namespace fm {

namespace {

bool Usable(XmlNode child) {
  return child.Name() == "ad" && child.HasChildren() && child.Child("imagelink") && child.Child("storelink") &&
         child.Child("identifier");
}

/// Walks the list once from the first child, each removal examining the node that took the
/// removed one's place next; one pass, so a feed of many children costs no more than its size.
template <class Drop>
void RemoveWhere(XmlNode section, Drop drop) {
  XmlNode child = section.FirstChild();
  while (child) {
    const XmlNode next = child.NextSibling();
    if (drop(child)) section.RemoveChild(child);
    child = next;
  }
}

}  // namespace

bool CPFeedFilter::FilterAndSetupAdNode(XmlNode section, std::string_view own_identifier) {
  if (!section.HasChildren()) return false;
  RemoveWhere(section, [](XmlNode child) { return !Usable(child); });
  if (!section.HasChildren()) return false;
  RemoveWhere(section, [&](XmlNode ad) {
    const std::string identifier = ad.Child("identifier").Text();
    return !identifier.empty() && identifier == own_identifier;
  });
  return section.HasChildren();
}

}  // namespace fm
