#pragma once

#include "content/GameContent.h"
#include "content/scenes/playmode/PlayModeInterface.h"
#include "game/drive/PlayController.h"
#include "game/drive/TruckPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fm {

/// The driving panel on `canvas`, bound to a drive controller that never starts (its set-up
/// would build a second country), with the panel up and both of `tractor`'s mirrors showing.
inline void AddDriveInterface(Engine& engine, GameObject& canvas, GameObject& tractor) {
  engine.BeginCreationBatch();
  auto& play = engine.CreateObject("PlayController").AddComponent<PlayController>();
  play.SetEnabled(false);
  engine.EndCreationBatch();
  BuildPlayModeInterface(engine, canvas, play, GameContent::Load(GameContent::DefaultFolder()).jobs);
  for (const Ref<GameObject>* shown : {&play.PlayPanel, &play.SideMirrorLeft, &play.SideMirrorRight}) {
    if (GameObject* o = shown->Get()) o->Show();
  }
  if (GameObject* o = play.LoadingPanel.Get()) o->Hide();
  if (auto* truck = tractor.GetComponent<TruckPlayer>()) {
    if (GameObject* o = truck->SideMirrorLeft.Get()) o->Show();
    if (GameObject* o = truck->SideMirrorRight.Get()) o->Show();
  }
}

}  // namespace fm
