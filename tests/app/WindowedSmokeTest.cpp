#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <set>

#include "platform/render/ImageFile.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

std::array<int, 3> Rgb(const RgbaImage& image, int x, int y) {
  const std::uint32_t p = image.PixelAt(x, y);
  return {static_cast<int>(p >> 24 & 255u), static_cast<int>(p >> 16 & 255u), static_cast<int>(p >> 8 & 255u)};
}

// The real program in a real window: the test script provides a display (Xvfb) when there is none.
TEST(WindowedSmoke, GalleryRendersAndTheScreenshotShowsTheLayout) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the test script starts Xvfb)";
  TempFolder temp;
  const auto shot = temp.Path() / "gallery.png";
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--scene Gallery --windowed 1280x720 --screenshot " +
                                                         Quote(shot) + " --at 1 --seconds 2 --data-dir " +
                                                         Quote(temp.Path() / "data"));
  ASSERT_EQ(run.status, 0) << run.err;
  if (run.out.find("running headless instead") != std::string::npos) GTEST_SKIP() << "no window could be opened";

  std::optional<RgbaImage> image = ImageFile::Read(shot.string());
  ASSERT_TRUE(image.has_value()) << run.err;
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);

  // The marker is a magenta square, 60 units from (20, 20) at the top left.
  EXPECT_EQ(Rgb(*image, 50, 50), (std::array<int, 3>{255, 0, 255}));
  EXPECT_NE(Rgb(*image, 90, 50), (std::array<int, 3>{255, 0, 255})) << "and no wider than laid out";

  // Not blank: the frame holds many colours (sky, ground, meshes, widgets).
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 720; y += 8) {
    for (int x = 0; x < 1280; x += 8) colours.insert(image->PixelAt(x, y) >> 8);
  }
  EXPECT_GT(colours.size(), 50u);
}

}  // namespace
}  // namespace fm

#endif
