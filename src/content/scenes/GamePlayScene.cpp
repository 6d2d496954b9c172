/*
 * Builds the menu scene: one canvas with its controller, the showroom behind it, and a set of
 * screens that separate builders add. The controller is filled with links and sounds first, then
 * handed to every builder so that each can connect its own part. The whole build sits in one
 * creation batch.
 */
#include "content/scenes/GamePlayScene.h"

#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/SceneServices.h"
#include "content/scenes/environment/MenuEnvironment.h"
#include "content/scenes/menu/Showroom.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fm {

namespace {

// Services are placed outside the batch, ahead of anything that is created when it ends.
void BuildGamePlay(Engine& engine, const GameContent& content) {
  PlaceMissingServices(engine, content);
  const ProceduralClips& clips = ProceduralClips::Shared();
  // Everything is wired before the controller's creation runs.
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "MenuCanvas");
  GamePlayUIController& menu = canvas.AddComponent<GamePlayUIController>();
  menu.SupportEmail = content.links.support_email;
  menu.StoreHost = content.links.store_host;
  menu.PackageIdentifier = content.links.package_identifier;
  menu.MedievelBg = clips.Get("MenuMusic1");
  menu.SoftBg = clips.Get("MenuMusic2");
  // The source gets no clip here. The controller is given both music clips and this source, so the
  // choice of track is left to it. The source loops and plays through the Music group, while the
  // horn source keeps its default output.
  AudioSource& music = canvas.CreateChild("BgMusic").AddComponent<AudioSource>();
  music.loop = true;
  music.output = AudioGroup::Music;
  menu.BgMusic = &music;
  menu.HornsClips = {clips.Get("Horn1"), clips.Get("Horn2")};
  menu.HornAudioSource = &canvas.CreateChild("Horn").AddComponent<AudioSource>();

  BuildShowroom(engine, content, menu);
  // Bundles the same engine, canvas, controller and content for the screen builders. A new screen
  // should be built from it before the batch ends, so that its pointers are in place when the
  // controller is created.
  MenuParts parts{engine, canvas, menu, content};
  BuildMainScreen(parts);
  BuildFeedbackScreen(parts);
  BuildSettingsScreen(parts);
  BuildGarageScreen(parts);
  BuildOrbitScreen(parts);
  BuildTrailerScreen(parts);
  BuildLocationScreens(parts);
  BuildJobSearchScreen(parts);
  BuildAdOffers(parts);
  BuildMenuEnvironment(parts);
  BuildMenuOverlays(parts);
  BuildExitDialog(parts);
  BuildPromotions(parts);
  BuildIntro(menu);
  // Closes the batch, and the held-back creation steps run with every screen present. A builder
  // call moved below this line would come too late for them.
  engine.EndCreationBatch();
}

}  // namespace

void RegisterGamePlayScene(Engine& engine, const GameContent& content) {
  // The scene keeps its own copy: it is loaded long after the caller's content may be gone.
  engine.Scenes().Register(kGamePlaySceneName, SceneManager::kNoBuildIndex,
                           [content](Engine& e) { BuildGamePlay(e, content); });
}

}  // namespace fm
