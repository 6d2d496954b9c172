/*
 * Registers a scene whose loader first makes the sound and advert services if none exist, then
 * builds the 3D world and lays a canvas of widgets, sound buttons and advert buttons over it. The
 * world comes before the canvas because its camera's texture is shown in an image there. The click
 * handlers keep working after the build functions return: they refer to objects in the scene, and
 * the values they change are held in shared pointers.
 */
#include "content/scenes/GalleryScene.h"

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/builders/AdsManagerBuilder.h"
#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/GalleryWorld.h"
#include "game/ads/AdsManager.h"
#include "game/menu/AudioController.h"
#include "game/menu/PopUpTransition.h"
#include "game/menu/ScaleUpDown.h"
#include "game/menu/Shake.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Corners are fractions of the parent with y running upwards, so top is 1. An element pinned to
// the top therefore needs a negative y offset to move down into view.
const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};
const glm::vec2 kBottomRight{1.0f, 0.0f};
const glm::vec2 kCentre{0.5f, 0.5f};

// Picks the route for a sound button. A name listed here goes to AudioController by name, and any
// other name is played as a clip on the gallery's speaker, so a new interface sound has to be
// added here to take the first route.
bool IsInterfaceSound(const std::string& name) {
  return name == "BtnClick" || name == "Transition" || name == "Achievement" || name == "Error" ||
         name == "TrailerAttach" || name == "Alert";
}

/// A column of buttons, one per synthesised sound: interface sounds go through the sound player,
/// the rest play on the gallery's own speaker.
void BuildSoundButtons(GameObject& canvas, AudioSource& speaker) {
  GameObject& column = UiBuilder::Element(canvas, "Sounds", kTopRight, kTopRight, {-16, -16}, {220, 690});
  column.AddComponent<Image>().color = {0, 0, 0, 0.35f};
  const std::vector<std::string>& names = ProceduralClips::Shared().Names();
  // Rows start 6 below the top edge and step by 34, a 28 high button plus a gap of 6. Twenty rows
  // end at 686, which just fits the column's height of 690, so more sounds than that need a taller
  // column.
  float y = -6.0f;
  for (const std::string& name : names) {
    Button& button = UiBuilder::ButtonWithLabel(column, "Play" + name, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, y},
                                                {204, 28}, {0.25f, 0.3f, 0.38f, 1.0f});
    button.Owner().FindChild("Text")->GetComponent<Text>()->SetFontSize(17.0f);
    // The listener keeps a plain pointer, so the speaker must live as long as the buttons do. Both
    // are made by the same scene load. The name is copied into the listener, which keeps it
    // independent of the loop.
    AudioSource* source = &speaker;
    button.AddClickListener([name, source] {
      if (IsInterfaceSound(name)) {
        AudioController::Instance().PlaySFX(name);
        return;
      }
      // One speaker serves these buttons, so a press replaces the clip of the one before. Looping
      // is switched off on it before playing, so the clip plays once per press.
      source->clip = ProceduralClips::Shared().Get(name);
      source->loop = false;
      source->Play();
    });
    y -= 34.0f;
  }
}

// Lays the widgets out by hand from the top left corner and wires the live ones: the press
// counter, the slider with its gauge, and the notice. Positions are fixed offsets, so a widget
// that grows doesn't push its neighbours away.
void BuildWidgets(GameObject& canvas) {
  // A fixed colour at a fixed place, for the screenshot check.
  UiBuilder::Panel(canvas, "GalleryMarker", kTopLeft, kTopLeft, {20, -20}, {60, 60}, {1, 0, 1, 1});

  UiBuilder::Label(canvas, "Title",
                   "<color=lime>Furrowmark</color> gallery: <color=#ffcc00>widgets</color>, "
                   "<color=red>meshes</color> and <color=white>sounds</color>",
                   kTopLeft, kTopLeft, {100, -24}, {760, 40}, 26.0f);

  Text& wrapped = UiBuilder::Label(canvas, "WrappedText",
                                   "Long text wraps inside its box and keeps its alignment, so a job "
                                   "description reads well on any screen.",
                                   kTopLeft, kTopLeft, {20, -90}, {330, 90}, 18.0f);
  wrapped.SetWrap(true);

  Button& plain = UiBuilder::ButtonWithLabel(canvas, "PlainButton", "PRESS ME", kTopLeft, kTopLeft, {20, -190},
                                             {160, 50});
  Button& shadowed = UiBuilder::ButtonWithLabel(canvas, "ShadowButton", "SHADOW", kTopLeft, kTopLeft, {190, -190},
                                                {160, 50}, {0.6f, 0.35f, 0.1f, 1.0f});
  shadowed.Owner().AddComponent<Shadow>();
  Button& disabled = UiBuilder::ButtonWithLabel(canvas, "DisabledButton", "DISABLED", kTopLeft, kTopLeft,
                                                {20, -250}, {160, 50});
  disabled.SetInteractable(false);

  Text& count = UiBuilder::Label(canvas, "PressCount", "Presses: 0", kTopLeft, kTopLeft, {190, -250}, {160, 50}, 20);
  count.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  // The count is shared with the listener because it has to outlive this function. It is raised
  // before it is printed, so the first press shows 1.
  auto presses = std::make_shared<int>(0);
  // The captured reference is to the label component itself, not to a local, so it stays good for
  // as long as the canvas keeps that label.
  plain.AddClickListener([presses, &count] {
    count.SetText("Presses: <color=lime>" + std::to_string(++*presses) + "</color>");
    AudioController::Instance().PlaySFX("BtnClick");
  });

  // A slider driving a filled gauge, as the fuel gauge will.
  UiBuilder::Label(canvas, "GaugeLabel", "FUEL", kTopLeft, kTopLeft, {20, -315}, {80, 30}, 18);
  Image& gauge = UiBuilder::Panel(canvas, "FuelGauge", kTopLeft, kTopLeft, {100, -318}, {250, 26}, {0.1f, 0.8f, 0.2f, 1});
  Slider& slider = UiBuilder::HorizontalSlider(canvas, "FuelSlider", kTopLeft, kTopLeft, {20, -360}, {330, 30});
  // The listener is added after this value is set, so the gauge is given the same 0.75 by hand.
  // Change one and the other must follow, or they disagree until the slider is moved.
  slider.SetValue(0.75f);
  gauge.fill_amount = 0.75f;
  slider.AddValueChangedListener([&gauge](float value) { gauge.fill_amount = value; });

  GameObject& pulse = UiBuilder::Panel(canvas, "PulseArrow", kTopLeft, kTopLeft, {40, -470}, {30, 4},
                                       {1, 0.85f, 0.2f, 1}).Owner();
  pulse.AddComponent<ScaleUpDown>();
  GameObject& badge = UiBuilder::Panel(canvas, "ShakeBadge", kTopLeft, kTopLeft, {120, -430}, {90, 40},
                                       {0.8f, 0.1f, 0.1f, 1}).Owner();
  badge.AddComponent<Shake>().ShakeStrength = 0.15f;
  UiBuilder::Label(badge, "Text", "NEW", kCentre, kCentre, {0, 0}, {90, 40}, 20)
      .SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);

  GameObject& notice = UiBuilder::Panel(canvas, "Notice", {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 150}, {420, 60},
                                        {0.1f, 0.1f, 0.1f, 0.9f}).Owner();
  UiBuilder::Label(notice, "Text", "A notice slides in and out", kCentre, kCentre, {0, 0}, {420, 60}, 22)
      .SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  notice.AddComponent<PopUpTransition>();
  // Hidden until the NOTICE button asks for it, so the scene opens without it.
  notice.Hide();
  UiBuilder::ButtonWithLabel(canvas, "ShowNotice", "NOTICE", kTopLeft, kTopLeft, {230, -430}, {120, 40})
      .AddClickListener([&notice] {
        // Hiding first means Show starts from a hidden notice even when it is still on screen from
        // an earlier press.
        notice.Hide();
        notice.Show();
      });
}

/// Buttons that ask the ads manager for each kind of advert, and a line saying what happened.
void BuildAdvertButtons(GameObject& canvas) {
  GameObject& panel = UiBuilder::Element(canvas, "Adverts", kTopLeft, kTopLeft, {380, -90}, {420, 110});
  panel.AddComponent<Image>().color = {0, 0, 0, 0.35f};
  Text& status = UiBuilder::Label(panel, "AdStatus", "Adverts: waiting for the network", kTopLeft, kTopLeft,
                                  {10, -76}, {400, 28}, 17);
  // Holds the status label by reference, so the copies kept by the three listeners write to the
  // same line.
  auto say = [&status](const std::string& text) { status.SetText(text); };
  UiBuilder::ButtonWithLabel(panel, "ShowInterstitialAd", "INTERSTITIAL", kTopLeft, kTopLeft, {10, -10}, {130, 36})
      .AddClickListener([say] {
        AdsManager::Instance().ShowInterstitial(true);
        // Asked straight after the request: a true answer is reported as having nothing to show, a
        // false one as an advert on its way.
        say(AdsManager::Instance().MoveOnAfterAd() ? "Interstitial: nothing to show"
                                                   : "Interstitial: <color=lime>coming up</color>");
      });
  UiBuilder::ButtonWithLabel(panel, "ShowRewardedAd", "REWARDED", kTopLeft, kTopLeft, {145, -10}, {130, 36})
      .AddClickListener([say] {
        AdsManager& ads = AdsManager::Instance();
        ads.RewardedAdFor = "None";  // the gallery keeps no reward
        ads.ShowRewardedVideoAd(true);
        say("Rewarded: asked (watch to the end to earn)");
      });
  // Remembers what this button last asked for, not what the network delivered. It starts false, so
  // the first press shows the banner and the second hides it.
  auto shown = std::make_shared<bool>(false);
  UiBuilder::ButtonWithLabel(panel, "ToggleBanner", "BANNER", kTopLeft, kTopLeft, {280, -10}, {130, 36})
      .AddClickListener([say, shown] {
        *shown = !*shown;
        if (*shown) {
          AdsManager::Instance().ShowBanner(0);
        } else {
          AdsManager::Instance().HideBanner(0);
        }
        say(*shown ? "Banner: shown at the top" : "Banner: hidden");
      });
}

}  // namespace

// Nothing is built here; the lambda runs when the scene is loaded. It copies the advert settings,
// the one part of the content it uses, so the caller's content needn't live until then.
void RegisterGalleryScene(Engine& engine, const GameContent& content) {
  engine.Scenes().Register(kGallerySceneName, SceneManager::kNoBuildIndex, [ads = content.ads](Engine& e) {
    // A service may already exist from an earlier scene. Checking first keeps that instance and
    // avoids building a second one.
    if (Singleton<AudioController>::Existing() == nullptr) BuildAudioController(e);
    if (Singleton<AdsManager>::Existing() == nullptr) {
      BuildAdsManager(e, ads);
      // The advert SDK is started on the next frame, and just when the manager was made here, so
      // loading the gallery again with the manager still alive doesn't start it twice.
      e.RunNextFrame([] { AdsManager::Instance().InitializeAdSdk(true); });
    }
    std::shared_ptr<Texture> map_view = BuildGalleryWorld(e);
    GameObject& canvas = UiBuilder::Canvas(e, "GalleryCanvas");
    BuildWidgets(canvas);
    AudioSource& speaker = e.CreateObject("GallerySpeaker").AddComponent<AudioSource>();
    BuildSoundButtons(canvas, speaker);
    BuildAdvertButtons(canvas);
    GameObject& map = UiBuilder::Element(canvas, "MapView", kBottomRight, kBottomRight, {-250, 16}, {200, 200});
    // The image shares the texture that the top-down camera draws into, so it shows that camera's
    // view without any copying.
    map.AddComponent<Image>().SetTexture(map_view);
    // Placed 220 up: the map starts at 16 and is 200 high, which leaves a gap of 4 below the
    // caption.
    UiBuilder::Label(canvas, "MapCaption", "render to texture", kBottomRight, kBottomRight, {-250, 220}, {200, 24},
                     16);
  });
}

}  // namespace fm
