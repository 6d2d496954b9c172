#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace fm {

class Image;
class Slider;
class Text;

/// Lets the player fade the driving controls. The first time ever, the slider starts open and
/// its button dimmed to draw the eye; after that it starts closed.
class Transparency : public Component {
 public:
  /// Opens and closes the slider; its first child carries an image too.
  Image* TransparencyButton = nullptr;
  /// Value = alpha, 0 to 1.
  Slider* TransparencySlider = nullptr;
  /// Elements whose alpha the setting controls.
  std::vector<Image*> PanelAllImagesComp;
  std::vector<Text*> PanelAllTextComp;

  /// Stores and applies `alpha` (also bound to the slider).
  void SetTransparency(float alpha);
  void ToggleTransparencySlider();
  /// Ends the first-time state.
  void FirstTimeSlider();

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;

 private:
  void ColourButton(float grey);
};

}  // namespace fm
