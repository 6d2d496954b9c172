/*
 * Checks the filter that reduces a feed section, in place, to the ads the game may show, and how
 * the XML parser treats bad input. Each case is wrapped in a small document, parsed and filtered,
 * and then the section's remaining children are read back. The test thus sees both the returned
 * result and the edited tree. In every case the result is true exactly when at least one ad is
 * left.
 */
#include "game/ads/crosspromo/CPFeedFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace fm {
namespace {

constexpr const char* kOwn = "com.furrowmark.game";

// The identifier goes into the XML unescaped, so it must not contain markup characters such as <
// or &.
std::string Ad(const std::string& identifier) {
  return "<ad><identifier>" + identifier + "</identifier><imagelink>https://p/" + identifier +
         ".png</imagelink><storelink>https://s/" + identifier + "</storelink></ad>";
}

TEST(CPFeedFilterTest, TheWalkKeepsOnlyUsableAdsForOtherGames) {
  struct Case {
    const char* name;
    std::string section;
    bool ready;
    std::vector<std::string> kept;  // identifiers, in order
  };
  // Several cases put unusable children side by side, because a walk that removes one child and
  // then steps on would skip its neighbour. The last case shows that neither letter case nor a
  // trailing space is evened out before the comparison with the game's own identifier.
  const Case cases[] = {
      {"no children", "", false, {}},
      {"a comment and two ads", "<!-- spring -->" + Ad("a") + Ad("b"), true, {"a", "b"}},
      {"stray text between ads", Ad("a") + "loose words" + Ad("b"), true, {"a", "b"}},
      {"bad children side by side are all seen", "<x/><!-- c --><y>t</y>" + Ad("a") + "<z/><z/>", true, {"a"}},
      {"another element with the right children",
       "<promo><identifier>p</identifier><imagelink>i</imagelink><storelink>s</storelink></promo>" + Ad("a"), true,
       {"a"}},
      {"names are case-sensitive",
       "<Ad><identifier>p</identifier><imagelink>i</imagelink><storelink>s</storelink></Ad>"
       "<ad><identifier>q</identifier><ImageLink>i</ImageLink><storelink>s</storelink></ad>",
       false, {}},
      {"an ad without children", "<ad/><ad>text only</ad>" + Ad("a"), true, {"a"}},
      {"each required element missing",
       "<ad><imagelink>i</imagelink><storelink>s</storelink></ad>"
       "<ad><identifier>p</identifier><storelink>s</storelink></ad>"
       "<ad><identifier>p</identifier><imagelink>i</imagelink></ad>",
       false, {}},
      {"an image link given as an attribute",
       "<ad imagelink=\"https://p/x.png\"><identifier>x</identifier><storelink>s</storelink></ad>", false, {}},
      {"further children are ignored",
       "<ad><title>T</title><identifier>a</identifier><imagelink>i</imagelink><storelink>s</storelink></ad>", true,
       {"a"}},
      {"the game itself is never promoted", Ad(kOwn) + Ad("a") + Ad(kOwn), true, {"a"}},
      {"only the game itself", Ad(kOwn), false, {}},
      {"an empty identifier passes", Ad(""), true, {""}},
      {"the comparison is exact", Ad("COM.FURROWMARK.GAME") + Ad(std::string(kOwn) + " "), true,
       {"COM.FURROWMARK.GAME", std::string(kOwn) + " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlDocument document;
    std::string error;
    // The wrapper supplies the single root element XML demands, so a section may hold loose text
    // or several siblings.
    ASSERT_TRUE(document.Parse("<cpads><s>" + c.section + "</s></cpads>", error)) << error;
    XmlNode section = document.DocumentElement().Child("s");
    EXPECT_EQ(CPFeedFilter::FilterAndSetupAdNode(section, kOwn), c.ready);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < section.ChildCount(); ++i) {
      // Children are read by index and not looked up by name, so a leftover of another kind is
      // noticed here.
      EXPECT_EQ(section.ChildAt(i).Name(), "ad");
      kept.push_back(section.ChildAt(i).Child("identifier").Text());
    }
    EXPECT_EQ(kept, c.kept);
  }
}

TEST(XmlDocumentTest, MalformedTextLeavesAnEmptyDocumentAndSaysWhy) {
  // The texts fail in different ways: nothing at all, an element left open, no element, and two
  // root elements.
  for (const char* text : {"", "<cpads><a></cpads>", "not xml", "<a/><b/>"}) {
    SCOPED_TRACE(text);
    XmlDocument document;
    std::string error;
    EXPECT_FALSE(document.Parse(text, error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(document.DocumentElement());
    EXPECT_FALSE(document.DocumentElement().Child("a"));  // a null node answers with nothing
  }
}

}  // namespace
}  // namespace fm
