/*
 * Writes small game.json files into a temporary folder, loads each with GameContent::Load and
 * checks the cross-promotion settings that come back, with the fallbacks for missing, too small or
 * wrongly typed values. A second test loads the default content folder and pins its empty feed
 * host.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/GameContent.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

TEST(GameContentPromotion, TheFeedSettingsComeFromGameJson) {
  struct Case {
    const char* name;
    std::string section;
    std::string host;
    std::string ca_file;  // relative to the folder when not empty
    double stall;
    std::string scheme;
  };
  const Case cases[] = {
      {"all given",
       R"("crossPromotion": {"feedHost": "promo.example:8443", "extraCaFile": "ca.pem", "stallTimeoutSeconds": 4,
          "storeScheme": "market"})",
       "promo.example:8443", "ca.pem", 4.0, "market"},
      {"none given", R"("other": {})", "", "", 10.0, ""},
      {"a stall limit below a second", R"("crossPromotion": {"stallTimeoutSeconds": 0})", "", "", 10.0, ""},
      {"a host of the wrong type", R"("crossPromotion": {"feedHost": 5})", "", "", 10.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // The stream is a temporary, so it is flushed and closed when this statement ends, before Load
    // reads the file.
    std::ofstream(folder.Path() / "game.json") << "{" << c.section << "}";
    LogCapture log;
    const GameContent content = GameContent::Load(folder.Path());
    const GameContent::CrossPromotion& cp = content.cross_promotion;
    EXPECT_EQ(cp.feed_host, c.host);
    // An absent setting has to stay empty; joining it to the folder regardless would give the
    // folder's own path.
    EXPECT_EQ(cp.extra_ca_file, c.ca_file.empty() ? "" : (folder.Path() / c.ca_file).string());
    EXPECT_DOUBLE_EQ(cp.stall_timeout_seconds, c.stall);
    EXPECT_EQ(cp.store_scheme, c.scheme);
  }
}

TEST(GameContentPromotion, TheShippedContentNamesNoFeedHost) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  EXPECT_EQ(content.cross_promotion.feed_host, "");
  EXPECT_DOUBLE_EQ(content.cross_promotion.stall_timeout_seconds, 10.0);
}

}  // namespace
}  // namespace fm
