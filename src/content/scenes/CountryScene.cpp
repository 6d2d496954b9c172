/*
 * Registers a scene for looking over the whole country with a free camera. On load it sets the
 * fog, adds sun and environment, creates every zone piece, location and road trigger, and last
 * places the camera by the layout. The scene has no build index, so it has to be loaded by name.
 */
#include "content/scenes/CountryScene.h"

#include "content/GameContent.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/FreeFlyCamera.h"
#include "content/world/LocationBuilder.h"
#include "content/world/RoadTriggerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"

namespace fm {

void RegisterCountryScene(Engine& engine, const GameContent& content) {
  engine.Scenes().Register(kCountrySceneName, SceneManager::kNoBuildIndex, [source = content.country](Engine& e) {
    // Content without a country source leaves the scene empty instead of failing.
    if (!source) return;
    const Country& country = source->Get();
    RenderScene::Get().fog.enabled = true;
    RenderScene::Get().fog.start = 150.0f;
    RenderScene::Get().fog.end = 420.0f;

    GameObject& sun = e.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({48, -35, 0});
    sun.AddComponent<SunLight>();

    if (GameObject* environment = e.Templates().Create(kEnvironmentTemplate)) environment->Show();
    // No player streams the zones here: every piece is shown at once.
    CreateEveryZonePiece(e, country.Layout());
    LocationBuilder::Build(e, country, {.show_all = true});
    RoadTriggerBuilder::Build(e, country);

    // Start behind the first location's yard, looking over it towards the centre.
    GameObject& camera = e.CreateObject("FreeCamera");
    // Used when the layout has no locations.
    glm::vec2 look_from{0.0f, -60.0f};
    float heading = 0.0f;
    if (!country.Layout().locations.empty()) {
      const CountryLocation& first = country.Layout().locations.front();
      look_from = first.yard_centre + HeadingDirection(first.yard_heading) * 40.0f;
      // The camera stands 40 units out along the yard's heading, so half a turn points it back: a
      // heading of 90 gives 270.
      heading = first.yard_heading + 180.0f;
    }
    camera.GetTransform().SetLocalPosition(country.GroundPoint(look_from) + glm::vec3(0.0f, 14.0f, 0.0f));
    camera.GetTransform().SetLocalEulerAngles({14.0f, heading, 0.0f});
    // Slightly nearer than the fog's end at 420, so distant ground is cut off where fog already
    // covers most of it.
    camera.AddComponent<Camera>().far_clip = 400.0f;
    camera.AddComponent<FreeFlyCamera>();
  });
}

}  // namespace fm
