#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/vehicles/VehicleTemplates.h"
#include "content/world/EagleModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/LampLight.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

TEST(TractorNightLights, EveryTractorCarriesHiddenLampsThatLightTheWayAheadAndAnEagle) {
  GameHarness game;
  game.RegisterContent();
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  for (std::size_t i = 0; i < content.vehicles.tractors.size(); ++i) {
    const std::string path = VehicleTemplatePath(static_cast<int>(i) + 1);
    SCOPED_TRACE(path);
    GameObject* vehicle = game.GetEngine().Templates().Create(path);
    ASSERT_NE(vehicle, nullptr);
    GameObject* lights = vehicle->FindChild("VehicleLights");
    ASSERT_NE(lights, nullptr);
    EXPECT_FALSE(lights->ActiveSelf()) << "off until night or heavy weather";
    const auto lamps = lights->GetComponentsInChildren<LampLight>(true);
    EXPECT_EQ(lamps.size(), 4u) << "two head lamps and two work lamps";
    for (const LampLight* lamp : lamps) {
      const glm::vec3 ahead = lamp->GetTransform().Forward();
      EXPECT_GT(ahead.z, 0.8f) << "the beams look the way the tractor drives";
      EXPECT_LT(ahead.y, -0.05f) << "and down at the road";
      EXPECT_GE(lamp->range, 20.0f);
    }
    EXPECT_EQ(lights->FindChild("BeaconFlash") != nullptr, vehicle->FindChild("Beacon") != nullptr);
    GameObject* eagle = vehicle->FindChild("MyEagle/Eagle");
    ASSERT_NE(eagle, nullptr);
    EXPECT_NE(eagle->GetComponent<Animator>(), nullptr);
    EXPECT_NE(eagle->GetComponent<EagleFlight>(), nullptr);
    game.GetEngine().DestroyImmediate(*vehicle);
  }
}

}  // namespace
}  // namespace fm
