#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/GameContent.h"
#include "content/vehicles/VehicleFigures.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/PlayController.h"
#include "game/drive/TruckPlayer.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {

/// A flat yard with the shipped content registered, a stand-in drive controller, and helpers to
/// put vehicles, trailers and trigger volumes in it.
class DriveWorld {
 public:
  DriveWorld() {
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
    Engine& engine = game.GetEngine();
    // The yard stands in for the country, which the drive's set-up would otherwise build.
    engine.Templates().Register("GamePlay/Environment", [](Engine& e) -> GameObject& { return e.CreateObject("Yard"); });
    GameObject& ground = engine.CreateObject("Ground");
    ground.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {600.0f, 1.0f, 600.0f};
    box.friction = 0.9f;
    play = &engine.CreateObject("PlayController").AddComponent<PlayController>();
    // The current tractor's tank is full, as at a first drive.
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    if (!figures.tractors.empty()) pref::TractorCurrentFuel(0, 0.0f).Set(figures.tractors.front().fuel_capacity);
  }

  Engine& GetEngine() { return game.GetEngine(); }

  /// Vehicle template `number` (from 1) on the yard at `at`, facing +z, with its TruckPlayer hooked
  /// to the stand-in drive.
  TruckPlayer& Vehicle(int number, glm::vec3 at = glm::vec3(0.0f, 0.3f, 0.0f)) {
    GameObject* vehicle = GetEngine().Templates().Create(VehicleTemplatePath(number), at, glm::quat(1, 0, 0, 0));
    auto* truck = vehicle->GetComponent<TruckPlayer>();
    truck->playController = play;
    return *truck;
  }

  /// A static trigger box with `tag`, its middle at `at`.
  GameObject& Trigger(const std::string& tag, glm::vec3 at, glm::vec3 size = {6.0f, 4.0f, 6.0f}) {
    GameObject& volume = GetEngine().CreateObject(tag + "Volume");
    volume.SetTag(tag);
    volume.GetTransform().SetLocalPosition(at);
    auto& box = volume.AddComponent<BoxCollider>();
    box.size = size;
    box.SetTrigger(true);
    return volume;
  }

  GameHarness game;
  PlayController* play = nullptr;
};

}  // namespace fm
