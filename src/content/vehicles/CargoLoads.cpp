/*
 * Makes the cargo that lies on a trailer bed: a hidden child of the trailer, named after its kind,
 * holding pieces built from boxes, balls and cylinders. BuildCargoLoad makes the pieces at once,
 * while AddCargoLoad leaves them to a component that makes them when the load is first shown; both
 * end in the same switch, which picks one recipe per kind. A recipe places its pieces on the bed,
 * often through Grid, and paints each with one mesh per colour. Piece positions are given from the
 * middle of the bed with y = 0 on its surface, and mesh offsets from the middle of the piece.
 */
#include "content/vehicles/CargoLoads.h"

#include <string>

#include "content/vehicles/CargoPieces.h"
#include "content/vehicles/TrailerBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshBuilder.h"

namespace fm {

namespace {
using P = CargoPieces;
using glm::vec3;

// Every load fits a bed of 2.0 x 4.0 m: x within 0.95 m and z within 1.85 m of the middle.
constexpr vec3 kStraw{0.86f, 0.74f, 0.38f};
constexpr vec3 kPaleStraw{0.93f, 0.85f, 0.55f};
constexpr vec3 kTwine{0.55f, 0.35f, 0.15f};
constexpr vec3 kPallet{0.6f, 0.48f, 0.3f};
constexpr vec3 kBark{0.36f, 0.24f, 0.14f};
constexpr vec3 kCut{0.85f, 0.7f, 0.45f};
constexpr vec3 kSteel{0.45f, 0.47f, 0.5f};
constexpr vec3 kWhite{0.95f, 0.95f, 0.95f};

std::string Name(const char* base, int n) { return std::string(base) + std::to_string(n); }

/// `count` pieces in a grid of `columns` across the bed, `pitch` apart, centred.
template <class Make>
void Grid(int count, int columns, vec3 pitch, float bottom, Make make) {
  // Rounded up, so a part-filled last row still counts when the rows are centred. Six pieces in
  // two columns 0.92 by 1.2 m apart give three rows: x is -0.46 or 0.46 and z is -1.2, 0 or 1.2. A
  // short last row fills from the low x side and is not centred on its own. `columns` must be at
  // least 1, and pitch.y is not read, because the height comes from `bottom`.
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const int c = i % columns;
    const int r = i / columns;
    const float x = (static_cast<float>(c) - (static_cast<float>(columns) - 1.0f) * 0.5f) * pitch.x;
    const float z = (static_cast<float>(r) - (static_cast<float>(rows) - 1.0f) * 0.5f) * pitch.z;
    // Pieces are numbered from 1. A recipe that calls Grid once per layer adds layer times count
    // to this number, so names stay unique within the load.
    make(i + 1, vec3(x, bottom, z));
  }
}

// `y` is the underside of the pallet, so callers pass minus half the height of their piece. The
// runners fill y + 0.01 to y + 0.11 and the deck lies on them up to y + 0.15, which is the level
// goods should start from. size.y is not used.
void Pallet(MeshBuilder& mesh, vec3 size, float y) {
  P::Box(mesh, {size.x, 0.04f, size.z}, {0, y + 0.13f, 0});
  for (float x : {-0.42f, 0.0f, 0.42f}) P::Box(mesh, {0.1f, 0.1f, size.z}, {x * size.x, y + 0.06f, 0});
}

void Crates(P& kit, const char* base, vec3 fruit, float radius) {
  // Crates 0.85 m wide on a 0.92 m pitch keep 0.07 m apart, and the outer sides reach 0.46 + 0.425
  // = 0.885 m, inside the 0.95 m limit. Check the same sum when changing a size or pitch in the
  // other recipes.
  Grid(6, 2, {0.92f, 0, 1.2f}, 0.0f, [&](int n, vec3 at) {
    kit.FruitCrate(Name(base, n), {0.85f, 0.5f, 1.1f}, at, radius, fruit);
  });
}

void Barriers(P& kit) {
  Grid(6, 2, {0.75f, 0, 1.2f}, 0.0f, [&](int n, vec3 at) {
    kit.Drum(Name("Barrier", n), 0.3f, 0.95f, at, {0.95f, 0.45f, 0.05f}, kWhite);
  });
}

void Bricks(P& kit) {
  for (int n = 1; n <= 2; ++n) {
    GameObject& stack = kit.Piece(Name("BrickPallet", n), {1.0f, 0.8f, 1.2f}, {0, 0, n == 1 ? -0.8f : 0.8f}, 380.0f);
    MeshBuilder pallet;
    Pallet(pallet, {1.0f, 0, 1.2f}, -0.4f);
    kit.Paint(stack, "Pallet", pallet, kPallet);
    MeshBuilder bricks;
    for (int layer = 0; layer < 6; ++layer) {
      // Layers are 0.1 m apart but bricks only 0.085 m high, and the 0.015 m left shows as a
      // joint.
      const float y = -0.23f + 0.1f * static_cast<float>(layer);
      for (int k = 0; k < 4; ++k) {
        // Every other layer is shifted by 0.03 m to break up the joints. The furthest brick then
        // ends at 0.435 + 0.135 + 0.03 = 0.6 m, just at the edge of the 1.2 m stack, so there is
        // no room for a larger shift.
        const float z = (static_cast<float>(k) - 1.5f) * 0.29f + (layer % 2) * 0.03f;
        P::Box(bricks, {0.96f, 0.085f, 0.27f}, {0, y, z});
      }
    }
    kit.Paint(stack, "Bricks", bricks, {0.68f, 0.27f, 0.18f});
  }
}

void CableReels(P& kit) {
  for (int n = 1; n <= 2; ++n) {
    GameObject& reel = kit.Piece(Name("CableReel", n), {1.4f, 1.3f, 0.9f}, {0, 0, n == 1 ? -0.9f : 0.9f}, 260.0f);
    MeshBuilder flanges;
    // The flanges are 0.06 m thick and centred at 0.42 m, so they run from 0.39 to 0.45 m: the
    // outer faces match the 0.9 m piece and the inner ones meet the ends of the 0.78 m cable drum.
    for (float side : {-1.0f, 1.0f}) P::LyingZ(flanges, 0.65f, 0.06f, {0, 0, side * 0.42f});
    kit.Paint(reel, "Flanges", flanges, {0.55f, 0.4f, 0.22f});
    MeshBuilder cable;
    P::LyingZ(cable, 0.5f, 0.78f, {0, 0, 0});
    kit.Paint(reel, "Cable", cable, {0.1f, 0.1f, 0.1f});
  }
}

void CargoBoxes(P& kit) {
  Grid(3, 1, {0, 0, 1.25f}, 0.0f, [&](int n, vec3 at) {
    GameObject& box = kit.Piece(Name("CargoBox", n), {1.5f, 1.1f, 1.15f}, at, 160.0f);
    MeshBuilder body;
    P::Box(body, {1.5f, 1.1f, 1.15f}, {0, 0, 0});
    kit.Paint(box, "Box", body, {0.15f, 0.35f, 0.7f});
    MeshBuilder ribs;
    // The ribs are full slices through the box, 0.02 m larger in height and depth. They stand out
    // by 0.01 m on each side, which keeps their faces from flickering against the box's own.
    for (float x : {-0.5f, 0.0f, 0.5f}) P::Box(ribs, {0.06f, 1.12f, 1.17f}, {x, 0, 0});
    kit.Paint(box, "Ribs", ribs, {0.9f, 0.9f, 0.9f});
  });
}

void Gabions(P& kit) {
  for (int n = 1; n <= 2; ++n) {
    GameObject& basket = kit.Piece(Name("Gabion", n), {1.7f, 0.8f, 1.5f}, {0, 0, n == 1 ? -0.85f : 0.85f}, 420.0f);
    MeshBuilder stones;
    for (int i = 0; i < 5; ++i) {
      for (int k = 0; k < 4; ++k) {
        for (int y = 0; y < 2; ++y) {
          // Stones 0.36 m across are set 0.34 m apart in x, so neighbours overlap slightly and the
          // row shows no holes. The checkerboard of (i + k) makes half of them a tenth flatter, to
          // look less regular.
          P::Ball(stones, 0.18f, {-0.68f + 0.34f * static_cast<float>(i), -0.2f + 0.36f * static_cast<float>(y),
                                  -0.55f + 0.37f * static_cast<float>(k)},
                  {1.0f, 0.9f + 0.1f * static_cast<float>((i + k) % 2), 1.0f});
        }
      }
    }
    kit.Paint(basket, "Stones", stones, {0.58f, 0.56f, 0.52f});
    MeshBuilder wire;
    for (float x : {-0.84f, 0.84f}) P::Box(wire, {0.02f, 0.8f, 1.5f}, {x, 0, 0});
    for (float z : {-0.74f, 0.74f}) P::Box(wire, {1.7f, 0.8f, 0.02f}, {0, 0, z});
    kit.Paint(basket, "Mesh", wire, {0.7f, 0.72f, 0.75f});
  }
}

void GasCylinders(P& kit) {
  for (int n = 1; n <= 3; ++n) {
    GameObject& rack = kit.Piece(Name("GasRack", n), {1.6f, 1.2f, 0.55f}, {0, 0, (static_cast<float>(n) - 2.0f) * 1.1f},
                                 190.0f);
    MeshBuilder frame;
    P::Box(frame, {1.6f, 0.06f, 0.55f}, {0, -0.57f, 0});
    for (float x : {-0.78f, 0.78f}) P::Box(frame, {0.05f, 1.2f, 0.55f}, {x, 0, 0});
    P::Box(frame, {1.6f, 0.05f, 0.05f}, {0, 0.2f, 0.26f});
    kit.Paint(rack, "Rack", frame, kSteel);
    MeshBuilder bottles;
    for (int i = 0; i < 5; ++i) {
      const float x = -0.6f + 0.3f * static_cast<float>(i);
      P::Upright(bottles, 0.12f, 1.0f, {x, -0.05f, 0});
      // The ball has the bottle's radius and is centred on its top end, -0.05 + 0.5 = 0.45, so it
      // forms a round shoulder.
      P::Ball(bottles, 0.12f, {x, 0.45f, 0});
    }
    kit.Paint(rack, "Cylinders", bottles, {0.2f, 0.55f, 0.3f});
  }
}

void MilkBottles(P& kit) {
  Grid(8, 2, {0.85f, 0, 0.9f}, 0.0f, [&](int n, vec3 at) {
    GameObject& crate = kit.Piece(Name("MilkCrate", n), {0.8f, 0.4f, 0.8f}, at, 45.0f);
    MeshBuilder box;
    P::Box(box, {0.8f, 0.06f, 0.8f}, {0, -0.17f, 0});
    for (float side : {-1.0f, 1.0f}) {
      // The crate's sides end at y = 0.055 while the bottle necks reach 0.2, the top of the 0.4 m
      // piece, so the bottles stand clear of the rim.
      P::Box(box, {0.04f, 0.25f, 0.8f}, {side * 0.38f, -0.07f, 0});
      P::Box(box, {0.8f, 0.25f, 0.04f}, {0, -0.07f, side * 0.38f});
    }
    kit.Paint(crate, "Crate", box, {0.15f, 0.3f, 0.75f});
    MeshBuilder bottles;
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) {
        const vec3 p{-0.24f + 0.24f * static_cast<float>(i), 0.0f, -0.24f + 0.24f * static_cast<float>(k)};
        P::Upright(bottles, 0.08f, 0.3f, p + vec3(0, -0.02f, 0));
        P::Upright(bottles, 0.04f, 0.08f, p + vec3(0, 0.16f, 0));
      }
    }
    kit.Paint(crate, "Bottles", bottles, kWhite);
  });
}

void MoneyPacks(P& kit) {
  for (int layer = 0; layer < 2; ++layer) {
    // The second layer starts at 0.5 m over packs 0.45 m high, so the layers begin 0.05 m apart
    // and do not overlap. Its packs are numbered 5 to 8.
    Grid(4, 2, {0.75f, 0, 0.95f}, 0.5f * static_cast<float>(layer), [&](int n, vec3 at) {
      GameObject& pack = kit.Piece(Name("MoneyPack", layer * 4 + n), {0.7f, 0.45f, 0.9f}, at, 60.0f);
      MeshBuilder notes;
      for (int b = 0; b < 3; ++b) P::Box(notes, {0.68f, 0.14f, 0.88f}, {0, -0.15f + 0.15f * static_cast<float>(b), 0});
      kit.Paint(pack, "Notes", notes, {0.35f, 0.62f, 0.3f});
      MeshBuilder straps;
      for (float z : {-0.25f, 0.25f}) P::Box(straps, {0.72f, 0.46f, 0.08f}, {0, 0, z});
      kit.Paint(pack, "Straps", straps, {0.95f, 0.9f, 0.8f});
    });
  }
}

void Barrels(P& kit, const char* base, vec3 colour, vec3 band) {
  Grid(6, 2, {0.75f, 0, 1.0f}, 0.0f, [&](int n, vec3 at) { kit.Drum(Name(base, n), 0.32f, 0.95f, at, colour, band); });
}

void Plywood(P& kit) {
  for (int n = 1; n <= 2; ++n) {
    GameObject& stack = kit.Piece(Name("PlywoodStack", n), {1.25f, 0.55f, 1.75f}, {0, 0, n == 1 ? -0.92f : 0.92f},
                                  300.0f);
    MeshBuilder sheets;
    for (int i = 0; i < 12; ++i) {
      // Sheets 0.038 m thick on a 0.04 m pitch leave a thin dark line between them, and every
      // second sheet is 0.01 m narrower so that the edges look stacked instead of forming one
      // smooth block.
      P::Box(sheets, {1.24f - 0.01f * static_cast<float>(i % 2), 0.038f, 1.74f},
             {0, -0.16f + 0.04f * static_cast<float>(i), 0});
    }
    kit.Paint(stack, "Sheets", sheets, {0.87f, 0.74f, 0.52f});
    MeshBuilder pallet;
    Pallet(pallet, {1.25f, 0, 1.75f}, -0.275f);
    kit.Paint(stack, "Pallet", pallet, kPallet);
  }
}

void Pumpkins(P& kit) {
  Grid(3, 1, {0, 0, 1.25f}, 0.0f, [&](int n, vec3 at) {
    // FruitCrate returns the piece it made, so the stalks can be painted onto the same object and
    // move with the bin.
    GameObject& bin = kit.FruitCrate(Name("PumpkinBin", n), {1.5f, 0.75f, 1.15f}, at, 0.25f, {0.95f, 0.5f, 0.08f});
    MeshBuilder stalks;
    for (float x : {-0.5f, 0.0f, 0.5f}) P::Upright(stalks, 0.03f, 0.12f, {x, 0.4f, 0});
    kit.Paint(bin, "Stalks", stalks, {0.3f, 0.45f, 0.15f});
  });
}

void Sacks(P& kit, const char* base, vec3 colour, vec3 band) {
  for (int layer = 0; layer < 2; ++layer) {
    // Sacks 0.3 m high are layered 0.32 m apart, and the upper six are numbered 7 to 12.
    Grid(6, 2, {0.9f, 0, 1.2f}, 0.32f * static_cast<float>(layer), [&](int n, vec3 at) {
      kit.Sack(Name(base, layer * 6 + n), {0.85f, 0.3f, 1.1f}, at, colour, band);
    });
  }
}

void RoundBales(P& kit) {
  for (int n = 1; n <= 2; ++n) {
    // The two centres are 1.4 m apart, the diameter of the straw drum, so the bales just touch at
    // the middle of the bed.
    GameObject& bale = kit.Piece(Name("RoundBale", n), {1.5f, 1.4f, 1.2f}, {0, 0, n == 1 ? -0.7f : 0.7f}, 280.0f);
    MeshBuilder straw;
    P::LyingX(straw, 0.7f, 1.2f, {0, 0, 0});
    kit.Paint(bale, "Straw", straw, kStraw);
    MeshBuilder net;
    // The net bands have a radius 0.01 m larger than the straw, otherwise they would be hidden
    // inside it.
    for (float x : {-0.45f, 0.0f, 0.45f}) P::LyingX(net, 0.71f, 0.05f, {x, 0, 0});
    kit.Paint(bale, "Net", net, {0.9f, 0.9f, 0.85f});
  }
}

void SquareBales(P& kit, const char* base, int layers, vec3 size, int columns, vec3 pitch, float mass, vec3 colour) {
  for (int layer = 0; layer < layers; ++layer) {
    // As many whole rows as fit in 3.6 m of bed. A pitch of 0.95 gives 3.79, cut to 3, so four
    // columns make 12 bales a layer; a pitch of 1.8 gives 2 rows. pitch.z must not be zero, and
    // above 3.6 no bale is made.
    const int count = columns * static_cast<int>(3.6f / pitch.z);
    // Layers follow the bale height plus 0.01 m of clearance: bales 0.4 m high put the second
    // layer at 0.41 m.
    Grid(count, columns, pitch, (size.y + 0.01f) * static_cast<float>(layer), [&](int n, vec3 at) {
      GameObject& bale = kit.Piece(Name(base, layer * count + n), size, at, mass);
      MeshBuilder straw;
      P::Box(straw, size, {0, 0, 0});
      kit.Paint(bale, "Straw", straw, colour);
      MeshBuilder twine;
      for (float t : {-0.25f, 0.25f}) P::Box(twine, {size.x + 0.01f, size.y + 0.01f, 0.03f}, {0, 0, t * size.z});
      kit.Paint(bale, "Twine", twine, kTwine);
    });
  }
}

void WrappedPallets(P& kit) {
  Grid(4, 2, {0.95f, 0, 1.7f}, 0.0f, [&](int n, vec3 at) {
    GameObject& load = kit.Piece(Name("Tjabo", n), {0.9f, 1.0f, 1.2f}, at, 150.0f);
    MeshBuilder pallet;
    Pallet(pallet, {0.9f, 0, 1.2f}, -0.5f);
    kit.Paint(load, "Pallet", pallet, kPallet);
    MeshBuilder wrap;
    P::Box(wrap, {0.88f, 0.82f, 1.18f}, {0, 0.08f, 0});
    kit.Paint(load, "Wrap", wrap, {0.55f, 0.3f, 0.65f});
    MeshBuilder tape;
    P::Box(tape, {0.9f, 0.1f, 1.2f}, {0, 0.3f, 0});
    kit.Paint(load, "Tape", tape, {0.95f, 0.85f, 0.2f});
  });
}

void WaterMelons(P& kit) {
  Grid(4, 2, {0.95f, 0, 1.5f}, 0.0f, [&](int n, vec3 at) {
    GameObject& crate = kit.FruitCrate(Name("MelonCrate", n), {0.9f, 0.55f, 1.4f}, at, 0.2f, {0.15f, 0.45f, 0.15f});
    MeshBuilder stripes;
    P::Box(stripes, {0.8f, 0.02f, 1.3f}, {0, 0.28f, 0});
    kit.Paint(crate, "Stripes", stripes, {0.5f, 0.75f, 0.35f});
  });
}

void BigBags(P& kit) {
  Grid(4, 2, {0.95f, 0, 1.7f}, 0.0f, [&](int n, vec3 at) {
    GameObject& bag = kit.Piece(Name("WheatBag", n), {0.9f, 0.9f, 0.9f}, at, 180.0f);
    MeshBuilder body;
    P::Box(body, {0.88f, 0.82f, 0.88f}, {0, -0.03f, 0});
    // The scale flattens the ball to 0.45 * 0.35, about 0.16 m, above the top of the box at 0.38
    // m, so the bag looks bulging instead of square.
    P::Ball(body, 0.45f, {0, 0.38f, 0}, {0.95f, 0.35f, 0.95f});
    kit.Paint(bag, "Bag", body, {0.9f, 0.9f, 0.82f});
    MeshBuilder grain;
    P::Ball(grain, 0.36f, {0, 0.45f, 0}, {1.0f, 0.2f, 1.0f});
    kit.Paint(bag, "Grain", grain, {0.9f, 0.72f, 0.3f});
    MeshBuilder loops;
    for (float x : {-0.38f, 0.38f}) {
      for (float z : {-0.38f, 0.38f}) P::Box(loops, {0.06f, 0.15f, 0.06f}, {x, 0.48f, z});
    }
    kit.Paint(bag, "Loops", loops, {0.85f, 0.2f, 0.15f});
  });
}

void Beams(P& kit) {
  for (int layer = 0; layer < 2; ++layer) {
    // With as many columns as pieces there is a single row, so z stays 0 and its pitch has no
    // effect. The outer beams reach 0.72 + 0.15 = 0.87 m.
    Grid(5, 5, {0.36f, 0, 0}, 0.33f * static_cast<float>(layer), [&](int n, vec3 at) {
      GameObject& beam = kit.Piece(Name("WoodBeam", layer * 5 + n), {0.3f, 0.3f, 3.5f}, at, 70.0f);
      MeshBuilder wood;
      P::Box(wood, {0.3f, 0.3f, 3.5f}, {0, 0, 0});
      kit.Paint(beam, "Wood", wood, {0.7f, 0.5f, 0.3f});
      MeshBuilder ends;
      // The pale end plates are centred on the end faces, so half of their 0.02 m sticks out and
      // covers the wood colour.
      for (float side : {-1.0f, 1.0f}) P::Box(ends, {0.26f, 0.26f, 0.02f}, {0, 0, side * 1.75f});
      kit.Paint(beam, "Ends", ends, kCut);
    });
  }
}

void WoodenCrates(P& kit) {
  Grid(4, 2, {0.98f, 0, 1.6f}, 0.0f, [&](int n, vec3 at) {
    GameObject& crate = kit.Piece(Name("WoodenCrate", n), {0.92f, 0.92f, 0.92f}, at, 110.0f);
    MeshBuilder box;
    P::Box(box, {0.9f, 0.9f, 0.9f}, {0, 0, 0});
    kit.Paint(crate, "Box", box, {0.7f, 0.52f, 0.3f});
    MeshBuilder battens;
    for (float side : {-1.0f, 1.0f}) {
      P::Box(battens, {0.93f, 0.08f, 0.93f}, {0, side * 0.42f, 0});
      P::Box(battens, {0.08f, 0.93f, 0.93f}, {side * 0.42f, 0, 0});
    }
    P::Box(battens, {0.93f, 0.9f, 0.08f}, {0, 0, 0}, {0, 0, 45});
    kit.Paint(crate, "Battens", battens, vec3(0.42f, 0.28f, 0.14f));
  });
}

// Stacks six logs per row: four on the bed and two on top. The pitch is 2.05 radii, a little more
// than a diameter, so neighbours do not start inside one another: radius 0.2 gives 0.41 m.
void Logs(P& kit, const char* base, float radius, float length, int rows) {
  int n = 0;
  const float pitch = radius * 2.05f;
  for (int row = 0; row < rows; ++row) {
    // `rows` may be 1 or 2: one row lies in the middle, two lie 0.95 m either side of it. A third
    // would land on the second. Two rows need short logs; at 1.7 m they end 0.95 + 0.85 = 1.8 m
    // from the middle.
    const float z = rows == 1 ? 0.0f : (row == 0 ? -0.95f : 0.95f);
    for (int i = 0; i < 4; ++i) {
      kit.Log(Name(base, ++n), radius, length, {(static_cast<float>(i) - 1.5f) * pitch, 0.0f, z}, kBark, kCut);
    }
    for (int i = 0; i < 2; ++i) {
      // The upper logs use the same x as the two inner ones below, so they sit straight on top,
      // one diameter plus 0.01 m up, and not in the hollows between logs.
      kit.Log(Name(base, ++n), radius, length, {(static_cast<float>(i) - 0.5f) * pitch, radius * 2.0f + 0.01f, z},
              kBark, kCut);
    }
  }
}

void Lumber(P& kit, const char* base, int bundles, vec3 size, vec3 colour) {
  Grid(bundles, bundles, {size.x + 0.05f, 0, 0}, 0.0f, [&](int n, vec3 at) {
    GameObject& bundle = kit.Piece(Name(base, n), size, at, 200.0f);
    MeshBuilder boards;
    // The division is cut to a whole number, so a height that is not a multiple of 0.05 leaves a
    // gap at the top of the bundle. Boards are stacked from the underside, and the small changes
    // of width and length by i % 2 and i % 3 give the pile uneven edges.
    const int layers = static_cast<int>(size.y / 0.05f);
    for (int i = 0; i < layers; ++i) {
      P::Box(boards, {size.x - 0.01f * static_cast<float>(i % 2), 0.045f, size.z - 0.02f * static_cast<float>(i % 3)},
             {0, -size.y * 0.5f + 0.025f + 0.05f * static_cast<float>(i), 0});
    }
    kit.Paint(bundle, "Boards", boards, colour);
    MeshBuilder straps;
    for (float z : {-0.35f, 0.0f, 0.35f}) P::Box(straps, {size.x + 0.02f, size.y + 0.02f, 0.04f}, {0, 0, z * size.z});
    kit.Paint(bundle, "Straps", straps, {0.1f, 0.1f, 0.1f});
  });
}

/// A four-legged animal standing along z: body, head, legs and a few marks.
struct AnimalLook {
  // Build fills these members by position, so a new or moved member means going through its animal
  // entries; the four flags in a row would swap without a compile error.
  vec3 body;  // size of the trunk
  // Height of the trunk's lowest point above the bed.
  float leg = 0.4f;
  vec3 coat;
  vec3 marks;
  bool horns = false;
  bool spots = false;
  bool mane = false;
  bool snout = false;
  float mass = 100.0f;
};

void Animal(P& kit, const std::string& name, const AnimalLook& a, vec3 at, float yaw) {
  // The piece is as tall as legs and trunk together and longer than the trunk by 0.55 of its
  // height, to allow for the head. For the pig this gives 0.47 by 0.67 by 1.03 m.
  const vec3 size{a.body.x + 0.02f, a.body.y + a.leg, a.body.z + a.body.y * 0.55f};
  GameObject& animal = kit.Piece(name, size, at, a.mass, yaw);
  // Heights are worked up from the feet, because the piece's origin is at its middle. For the pig:
  // feet at -0.335, trunk centre at -0.335 + 0.25 + 0.21 = 0.125.
  const float base = -size.y * 0.5f;
  const float trunk_y = base + a.leg + a.body.y * 0.5f;
  const float head_z = a.body.z * 0.5f + a.body.y * 0.22f;
  MeshBuilder coat;
  // A ball of radius 0.5 is 1 m across, so its scale is simply the wanted size in metres. The
  // trunk is set back a little, as the head takes up the +z end.
  P::Ball(coat, 0.5f, {0, trunk_y, -a.body.y * 0.12f}, a.body);
  P::Ball(coat, 0.5f, {0, trunk_y + a.body.y * 0.3f, head_z}, vec3(a.body.x * 0.55f, a.body.y * 0.55f, a.body.y * 0.6f));
  kit.Paint(animal, "Coat", coat, a.coat);
  MeshBuilder legs;
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      // Legs are 0.1 m longer than `leg` and run up past the lowest point of the belly, because
      // the rounded trunk is higher where they stand.
      P::Upright(legs, a.body.x * 0.09f, a.leg + 0.1f, {x * a.body.x * 0.3f, base + (a.leg + 0.1f) * 0.5f, z * a.body.z * 0.33f});
    }
  }
  kit.Paint(animal, "Legs", legs, a.marks);
  MeshBuilder marks;
  if (a.snout) P::Upright(marks, a.body.x * 0.15f, 0.06f, {0, trunk_y + a.body.y * 0.25f, head_z + a.body.y * 0.3f});
  if (a.spots) {
    P::Ball(marks, a.body.y * 0.22f, {a.body.x * 0.42f, trunk_y + 0.05f, 0.1f}, vec3(0.4f, 1.0f, 1.3f));
    P::Ball(marks, a.body.y * 0.2f, {-a.body.x * 0.42f, trunk_y, -0.25f}, vec3(0.4f, 1.0f, 1.2f));
  }
  if (a.horns) {
    for (float x : {-1.0f, 1.0f}) {
      // Multiplying both the offset and the 30 degree turn by the side mirrors one horn into the
      // other.
      P::Box(marks, {0.04f, 0.04f, 0.25f}, {x * a.body.x * 0.25f, trunk_y + a.body.y * 0.6f, head_z - 0.05f},
             {-40, x * 30.0f, 0});
    }
  }
  if (a.mane) P::Box(marks, {0.06f, 0.12f, a.body.z * 0.45f}, {0, trunk_y + a.body.y * 0.5f, a.body.z * 0.2f}, {-20, 0, 0});
  // Ears, and a tail at the back.
  for (float x : {-1.0f, 1.0f}) {
    P::Box(marks, {0.05f, 0.1f, 0.06f}, {x * a.body.x * 0.3f, trunk_y + a.body.y * 0.6f, head_z - 0.1f});
  }
  P::Box(marks, {0.04f, a.leg * 0.8f, 0.04f}, {0, trunk_y - a.leg * 0.2f, -size.z * 0.5f + 0.05f}, {15, 0, 0});
  // Ears and tail are added whatever the flags say, so this mesh has something in it even for an
  // animal with no special marks.
  kit.Paint(animal, "Marks", marks, a.marks);
}

// With two columns the odd numbers fall on one side of the bed and the even ones on the other, so
// animals side by side face opposite ways while those in one column face the same way.
void Herd(P& kit, const char* base, const AnimalLook& look, int count, int columns, vec3 pitch) {
  Grid(count, columns, pitch, 0.0f, [&](int n, vec3 at) {
    // Neighbours face opposite ways, as a herd stands.
    Animal(kit, Name(base, n), look, at, n % 2 == 0 ? 180.0f : 0.0f);
  });
}

// There is no default case: a kind without an entry gets no pieces and leaves the load empty. A
// new kind needs its line here.
void Build(P& kit, CargoItems kind) {
  switch (kind) {
    case CargoItems::Apple: return Crates(kit, "AppleCrate", {0.8f, 0.1f, 0.1f}, 0.08f);
    case CargoItems::Barriercylinder: return Barriers(kit);
    case CargoItems::Bricks: return Bricks(kit);
    case CargoItems::CableReel: return CableReels(kit);
    case CargoItems::CargoBox: return CargoBoxes(kit);
    case CargoItems::Gabion: return Gabions(kit);
    case CargoItems::GasCylinder: return GasCylinders(kit);
    case CargoItems::Lemon: return Crates(kit, "LemonCrate", {0.95f, 0.88f, 0.15f}, 0.07f);
    case CargoItems::MilkBottle: return MilkBottles(kit);
    case CargoItems::MoneyPack: return MoneyPacks(kit);
    case CargoItems::OilBarrel: return Barrels(kit, "OilBarrel", {0.1f, 0.1f, 0.12f}, {0.85f, 0.7f, 0.1f});
    case CargoItems::Plywood: return Plywood(kit);
    case CargoItems::Pumpkin: return Pumpkins(kit);
    case CargoItems::Rice: return Sacks(kit, "RiceSack", {0.95f, 0.93f, 0.88f}, {0.2f, 0.55f, 0.25f});
    case CargoItems::RoundBale: return RoundBales(kit);
    case CargoItems::SeedBag: return Sacks(kit, "SeedBag", {0.6f, 0.45f, 0.28f}, {0.15f, 0.6f, 0.2f});
    case CargoItems::SimpleBarrel: return Barrels(kit, "SimpleBarrel", {0.3f, 0.45f, 0.65f}, kSteel);
    case CargoItems::SquareBale:
      return SquareBales(kit, "SquareBale", 2, {0.45f, 0.4f, 0.9f}, 4, {0.47f, 0, 0.95f}, 22.0f, kStraw);
    case CargoItems::StrawBales:
      return SquareBales(kit, "StrawBale", 1, {0.9f, 0.85f, 1.7f}, 2, {0.95f, 0, 1.8f}, 160.0f, kPaleStraw);
    case CargoItems::Tjabo: return WrappedPallets(kit);
    case CargoItems::WaterMelon: return WaterMelons(kit);
    case CargoItems::Wheat: return BigBags(kit);
    case CargoItems::WoodBarrel: return Barrels(kit, "WoodBarrel", {0.55f, 0.35f, 0.18f}, {0.2f, 0.2f, 0.2f});
    case CargoItems::WoodBeam: return Beams(kit);
    case CargoItems::WoodenCrate: return WoodenCrates(kit);
    case CargoItems::WoodLogsOne: return Logs(kit, "Log", 0.2f, 3.5f, 1);
    case CargoItems::WoodLogsTwo: return Logs(kit, "ShortLog", 0.22f, 1.7f, 2);
    case CargoItems::WoodLumber: return Lumber(kit, "LumberBundle", 2, {0.9f, 0.45f, 3.5f}, {0.85f, 0.7f, 0.45f});
    case CargoItems::WoodLumber2: return Lumber(kit, "PlankBundle", 3, {0.55f, 0.35f, 3.0f}, {0.75f, 0.55f, 0.35f});
    case CargoItems::Pig:
      return Herd(kit, "Pig", {{0.45f, 0.42f, 0.8f}, 0.25f, {0.95f, 0.7f, 0.7f}, {0.85f, 0.55f, 0.55f}, false, false,
                               false, true, 90.0f},
                  6, 2, {0.85f, 0, 1.2f});
    case CargoItems::Cow:
      return Herd(kit, "Cow", {{0.6f, 0.65f, 1.3f}, 0.55f, kWhite, {0.1f, 0.1f, 0.1f}, true, true, false, false, 350.0f},
                  2, 2, {0.85f, 0, 0});
    case CargoItems::Horse:
      return Herd(kit, "Horse", {{0.5f, 0.6f, 1.35f}, 0.75f, {0.5f, 0.3f, 0.15f}, {0.15f, 0.1f, 0.05f}, false, false,
                                 true, false, 320.0f},
                  2, 2, {0.85f, 0, 0});
    case CargoItems::Goat:
      return Herd(kit, "Goat", {{0.35f, 0.4f, 0.7f}, 0.4f, {0.88f, 0.86f, 0.8f}, {0.35f, 0.3f, 0.25f}, true, false,
                                false, false, 55.0f},
                  6, 2, {0.8f, 0, 1.15f});
    case CargoItems::Buffalo:
      return Herd(kit, "Buffalo", {{0.65f, 0.7f, 1.35f}, 0.5f, {0.22f, 0.2f, 0.2f}, {0.1f, 0.08f, 0.08f}, true, false,
                                   false, false, 400.0f},
                  2, 2, {0.85f, 0, 0});
  }
}
}  // namespace

// An animal trailer gets the ordinary goods as well as the animals; other trailers get only the
// goods. The cast relies on the kinds being numbered from 0 without gaps, and the result keeps
// that order.
std::vector<CargoItems> TrailerCargo(const TrailerFigures& trailer) {
  std::vector<CargoItems> kinds;
  const bool animals = trailer.kind == "animal";
  for (int i = 0; i < kCargoItemCount; ++i) {
    const auto kind = static_cast<CargoItems>(i);
    if (!IsAnimalCargo(kind) || animals) kinds.push_back(kind);
  }
  return kinds;
}

namespace {

/// Makes its load's pieces the first time the load is shown. A trailer carries a hidden load of
/// every kind it can take and a drive shows one or two of them, so most are never made.
class PiecesOnFirstShow final : public Component {
 public:
  CargoItems kind = CargoItems::Apple;

 protected:
  void OnEnabled() override {
    // A load can be hidden and shown again, which enables the component each time; without this
    // check every showing would add another full set of pieces.
    if (made_) return;
    made_ = true;
    P kit(Owner());
    Build(kit, kind);
  }

 private:
  bool made_ = false;
};

// Shared start of both ways of adding a load. The child sits at the height of the bed's top, so
// recipes can treat y = 0 as the bed for any trailer.
GameObject& EmptyLoad(GameObject& trailer, const TrailerFigures& figures, CargoItems kind) {
  GameObject& load = trailer.CreateChild(std::string(CargoItemName(kind)));
  load.GetTransform().SetLocalPosition({0.0f, TrailerBedTop(figures), 0.0f});
  return load;
}

}  // namespace

// Makes the pieces straight away and returns the load hidden, so the caller has to show it.
GameObject& BuildCargoLoad(GameObject& trailer, const TrailerFigures& figures, CargoItems kind) {
  GameObject& load = EmptyLoad(trailer, figures, kind);
  P kit(load);
  Build(kit, kind);
  load.Hide();
  return load;
}

GameObject& AddCargoLoad(GameObject& trailer, const TrailerFigures& figures, CargoItems kind) {
  GameObject& load = EmptyLoad(trailer, figures, kind);
  // Hiding comes before adding the component. On a visible load it could be enabled before `kind`
  // is set, and would then build the default apples and never the wanted cargo.
  load.Hide();
  load.AddComponent<PiecesOnFirstShow>().kind = kind;
  return load;
}

}  // namespace fm
