#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

// The scripted tutorial on a fresh data folder: every card paged with its control tried, a whole
// turn driven, and the menu reached with the tutorial flag stored as "No".
TEST(TutorialAutoplayProgram, PagesEveryCardDrivesALoopAndComesHomeToTheMenu) {
  TempFolder temp;
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --online --autoplay --scene Tutorial --seed 5 "
                                                     "--data-dir " + Quote(temp.Path()));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const nlohmann::json line = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << run.out << run.err;
  EXPECT_EQ(line["tutorial"], "completed");
  EXPECT_GT(line["cards"].get<int>(), 10);
  EXPECT_EQ(line["cards_paged"], line["cards"]);
  EXPECT_EQ(line["controls_tried"], line["cards"]) << "every shipped card names a control on the screen";
  EXPECT_GE(line["loop_degrees"].get<float>(), 360.0f);
  EXPECT_EQ(line["menu_reached"], true);
  EXPECT_EQ(line["IsTruckTutorial"], "No");
}

TEST(TutorialAutoplayProgram, OtherScenesAreRefusedWithTheScenesItPlays) {
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --autoplay --scene Proving");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("Tutorial"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace fm

#endif
