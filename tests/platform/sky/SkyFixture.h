#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/sky/SkySystem.h"

namespace fm {

// A headless engine at 60 frames a second holding one sky; the process-wide fog starts clear.
class SkyFixture : public ::testing::Test {
 protected:
  void SetUp() override { RenderScene::Get().fog = FogSettings{}; }
  void TearDown() override {
    engine.reset();
    RenderScene::Get().fog = FogSettings{};
  }

  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine->RunFrame();
  }
  Camera& AddCamera(const glm::vec3& position) {
    GameObject& object = engine->CreateObject("Main Camera");
    object.GetTransform().SetLocalPosition(position);
    return object.AddComponent<Camera>();
  }
  // A started sky following a camera at `camera_position`.
  Camera& StartWithCamera(const glm::vec3& camera_position = {0.0f, 2.0f, 0.0f}) {
    Camera& camera = AddCamera(camera_position);
    sky.SetCamera(&camera);
    sky.StartSky();
    return camera;
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<VirtualClock>(1.0 / 60.0));
  SkySystem& sky = engine->CreateObject("Sky").AddComponent<SkySystem>();
};

}  // namespace fm
