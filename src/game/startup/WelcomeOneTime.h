#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AudioClip;
class AudioSource;

/// The welcome scene of every launch: a tractor's engine starts (the two sounds take turns from
/// launch to launch), and after its wait the loading scene follows.
class WelcomeOneTime final : public Component {
 public:
  std::shared_ptr<const AudioClip> TractorEngine1Clip;
  std::shared_ptr<const AudioClip> TractorEngine2Clip;
  Ref<AudioSource> StartAS;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;

 private:
  Routine WelcomeCo();

  float waittime = 5.0f;
};

}  // namespace fm
