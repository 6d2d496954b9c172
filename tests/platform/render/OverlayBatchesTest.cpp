/*
 * Checks how overlay quads are grouped into batches that share a texture and a kind of drawing
 * without changing the picture. Small layouts pin down the exact grouping, and random ones check
 * the rule behind it: a quad may be drawn ahead of earlier ones in the list only if it overlaps
 * none of those it passes. Batches hold indices into the list given to Build, so expectations are
 * written as positions in that list.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/OverlayBatches.h"
#include "platform/render/Texture.h"

namespace fm {
namespace {

OverlayQuad At(float x, float y, float width, float height, const Texture* texture = nullptr, bool is_text = false) {
  OverlayQuad quad;
  quad.min = {x, y};
  quad.max = {x + width, y + height};
  quad.texture = texture;
  quad.is_text = is_text;
  return quad;
}

/// Where each quad is drawn when the batches are drawn in turn.
std::vector<std::size_t> DrawingPlaces(const OverlayBatches& batches, std::size_t quads) {
  std::vector<std::size_t> place(quads);
  std::size_t next = 0;
  for (const auto& batch : batches.Batches()) {
    // Turns the batches inside out: batches {0, 2} and {1} give the places 0, 2, 1, so comparing
    // two entries tells which quad is drawn first.
    for (std::size_t index : batch.quads) place[index] = next++;
  }
  EXPECT_EQ(next, quads) << "every quad drawn once";
  return place;
}

TEST(OverlayBatchesTest, PanelsSideBySideShareOneCallForTheirPlatesAndOneForTheirText) {
  auto glyphs = Texture::Solid(255, 0, 0);
  std::vector<OverlayQuad> quads;
  for (int i = 0; i < 4; ++i) {
    const float x = static_cast<float>(i) * 100.0f;
    quads.push_back(At(x, 0, 90, 40));
    quads.push_back(At(x + 10, 10, 70, 20, glyphs.get(), true));
  }
  OverlayBatches batches;
  batches.Build(quads);
  // Each text overlaps its own plate but no other panel, so plate 2 may be drawn before text 1 and
  // all plates merge ahead of all texts.
  ASSERT_EQ(batches.Batches().size(), 2u);
  EXPECT_EQ(batches.Batches()[0].texture, nullptr);
  EXPECT_EQ(batches.Batches()[0].quads, (std::vector<std::size_t>{0, 2, 4, 6}));
  EXPECT_TRUE(batches.Batches()[1].is_text);
  EXPECT_EQ(batches.Batches()[1].quads, (std::vector<std::size_t>{1, 3, 5, 7}));

  // A pop-up over the first two panels must come after their text, and its own text after it.
  quads.push_back(At(0, 0, 190, 40));
  // Spans 20 to 120 across, over the texts at 10..80 and 110..180 and over the pop-up, so it
  // cannot join the earlier text batch.
  quads.push_back(At(20, 10, 100, 20, glyphs.get(), true));
  batches.Build(quads);
  ASSERT_EQ(batches.Batches().size(), 4u);
  EXPECT_EQ(batches.Batches()[2].quads, (std::vector<std::size_t>{8}));
  EXPECT_EQ(batches.Batches()[3].quads, (std::vector<std::size_t>{9}));
}

TEST(OverlayBatchesTest, TexturesSplitBatchesAndAnUntexturedQuadMarkedAsTextIsPlain) {
  auto icon_a = Texture::Solid(1, 1, 1);
  auto icon_b = Texture::Solid(2, 2, 2);
  OverlayBatches batches;
  batches.Build({At(0, 0, 10, 10, icon_a.get()), At(20, 0, 10, 10, icon_b.get()), At(40, 0, 10, 10, icon_a.get()),
                 At(60, 0, 10, 10, nullptr, true), At(80, 0, 10, 10)});
  ASSERT_EQ(batches.Batches().size(), 3u);
  EXPECT_EQ(batches.Batches()[0].quads, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(batches.Batches()[1].quads, (std::vector<std::size_t>{1}));
  EXPECT_EQ(batches.Batches()[2].quads, (std::vector<std::size_t>{3, 4}));
  EXPECT_FALSE(batches.Batches()[2].is_text);
  // Quads that only touch at an edge do not overlap.
  batches.Build({At(0, 0, 10, 10), At(10, 0, 10, 10, icon_a.get()), At(0, 10, 10, 10)});
  // If touching counted as overlapping, the last quad would meet the textured one at the corner
  // (10, 10) and need a third batch after it.
  EXPECT_EQ(batches.Batches().size(), 2u);
}

TEST(OverlayBatchesTest, AnyTwoOverlappingQuadsAreDrawnInTheirListOrder) {
  std::vector<std::shared_ptr<Texture>> textures{Texture::Solid(1, 0, 0), Texture::Solid(0, 1, 0)};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(0.0f, 300.0f);
  std::uniform_real_distribution<float> size(1.0f, 80.0f);
  std::uniform_int_distribution<int> kind(0, 4);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<OverlayQuad> quads;
    for (int i = 0; i < 60; ++i) {
      const int k = kind(random);
      // Kind 0 is plain, 1 and 2 are images, 3 and 4 are text; odd kinds take the second texture
      // and even ones the first.
      const Texture* texture = k == 0 ? nullptr : textures[static_cast<std::size_t>(k % 2)].get();
      quads.push_back(At(place(random), place(random), size(random), size(random), texture, k >= 3));
    }
    OverlayBatches batches;
    batches.Build(quads);
    const std::vector<std::size_t> drawn = DrawingPlaces(batches, quads.size());
    for (std::size_t a = 0; a < quads.size(); ++a) {
      for (std::size_t b = a + 1; b < quads.size(); ++b) {
        // Strict comparisons, so quads sharing only an edge are free to change places.
        const bool overlap = quads[a].min.x < quads[b].max.x && quads[b].min.x < quads[a].max.x &&
                             quads[a].min.y < quads[b].max.y && quads[b].min.y < quads[a].max.y;
        if (overlap) {
          ASSERT_LT(drawn[a], drawn[b]) << "trial " << trial << ": quads " << a << " and " << b;
        }
      }
    }
    for (const auto& batch : batches.Batches()) {
      for (std::size_t index : batch.quads) {
        ASSERT_EQ(quads[index].texture, batch.texture);
        ASSERT_EQ(quads[index].is_text && quads[index].texture != nullptr, batch.is_text);
      }
    }
    // One batch for each quad would pass the order checks above, so some merging is demanded too.
    EXPECT_LT(batches.Batches().size(), quads.size()) << "trial " << trial << " batched nothing";
  }
}

}  // namespace
}  // namespace fm
