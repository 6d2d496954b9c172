/*
 * Adds two features to the main menu, the weather choice and the eagle companion, each as a
 * manager, a pop-up and a button on the main screen. The buttons only call methods of the
 * managers, which own the decision of what to show. The menu's main screen must exist before this
 * runs; the showroom and the sky are optional, and without them the bird or the moving clouds are
 * left out.
 */
#include "content/scenes/environment/MenuEnvironment.h"

#include "content/scenes/environment/DayWeatherPopUp.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/world/EagleModel.h"
#include "game/environment/CloudsAnimateWithTime.h"
#include "game/environment/DaySeasonWeatherSystem.h"
#include "game/environment/EagleManager.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Size of the two main-screen buttons. They are placed 80 apart, at -460 and -540, so a height of
// 64 leaves a gap of 16.
constexpr glm::vec2 kSide{260, 64};

// Runs `action` on the target when the button is pressed, or nothing if the target is gone by
// then. The action is a plain function pointer, so the lambdas passed in cannot capture and must
// work through their argument. Callers name T because it cannot be deduced from a lambda.
template <class T>
void Calls(Button& button, T& target, void (*action)(T&)) {
  button.AddClickListener([ref = Ref<T>(target), action] {
    if (T* t = ref.Get()) action(*t);
  });
}

// Builds the eagle's dialog and hands its parts to the manager. The two holders fill the same box,
// so only one should be visible at a time: the locked one, with the video button, is on at first
// and the on/off question is hidden.
GameObject& BuildEaglePopUp(MenuParts& parts, EagleManager& eagle) {
  GameObject& popup = FillPanel(parts.canvas, "EaglePopUp", false);
  popup.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.45f};
  GameObject& box = Plate(popup, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 400}, look::kCover).Owner();
  Caption(box, "Title", "EAGLE COMPANION", {0.5f, 1}, {0.5f, 1}, {0, -14}, {600, 48}, 32).SetBold(true);

  GameObject& locked = FillPanel(box, "EagleAdsInfoHolder", true);
  Text& remaining = Caption(locked, "EagleRemainingAdsText", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {660, 150}, 26);
  Button& watch = PressBox(locked, "WatchEagleAdBtn", "WATCH VIDEO", {0.5f, 0}, {0.5f, 0}, {0, 36}, {300, 72},
                           look::kButtonWarm, 24);
  Calls<EagleManager>(watch, eagle, [](EagleManager& e) {
    e.PlayBtnSfx();
    e.AdForEagle();
  });

  GameObject& unlocked = FillPanel(box, "EagleOnOffHolder", false);
  Caption(unlocked, "Question", "LET THE EAGLE FLY WITH YOU?", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {660, 60}, 28);
  Button& on = PressBox(unlocked, "EagleOnBtn", "ON", {0.5f, 0}, {0.5f, 0}, {-130, 50}, {220, 76}, look::kButton, 28);
  Calls<EagleManager>(on, eagle, [](EagleManager& e) {
    e.PlayBtnSfx();
    e.EagleOnOff(true);
  });
  Button& off = PressBox(unlocked, "EagleOffBtn", "OFF", {0.5f, 0}, {0.5f, 0}, {130, 50}, {220, 76}, look::kButtonRed, 28);
  Calls<EagleManager>(off, eagle, [](EagleManager& e) {
    e.PlayBtnSfx();
    e.EagleOnOff(false);
  });
  Button& close = PressBox(box, "CloseEaglePopUp", "X", {1, 1}, {1, 1}, {-8, -8}, {46, 46}, look::kButtonRed, 24);
  Calls<EagleManager>(close, eagle, [](EagleManager& e) {
    e.PlayBtnSfx();
    e.EaglePopUpOnOff(false);
  });

  // Hangs on the canvas and not inside the pop-up, so the result of a video can be shown even
  // while the pop-up is hidden.
  GameObject& result = FillPanel(parts.canvas, "EagleAdRewardedOrNotPanel", false);
  result.AddComponent<Image>().color = look::kCover;
  Text& result_text = Caption(result, "EagleAdRewardedOrNotPanelText", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                              {900, 160}, 34);
  result_text.SetBold(true);

  // The manager gets its panels and texts here, after all are built. A part added to the dialog
  // that the manager must change has to be handed over in the same way.
  eagle.EaglePopUp = &popup;
  eagle.EagleAdsInfoHolder = &locked;
  eagle.EagleOnOffHolder = &unlocked;
  eagle.EagleAdRewardedOrNotPanel = &result;
  eagle.EagleOnBtn = &on;
  eagle.EagleOffBtn = &off;
  eagle.EagleRemainingAdsText = &remaining;
  eagle.EagleAdRewardedOrNotPanelText = &result_text;
  return popup;
}

}  // namespace

void BuildMenuEnvironment(MenuParts& parts) {
  Engine& engine = parts.engine;
  GameObject& main = *parts.menu.MainScreenPanel.Get();

  DaySeasonWeatherSystem& choice = BuildDayWeatherChoice(parts.canvas, parts.canvas, "TimeOfDayAndWeatherPopUp");
  Button& open_choice = PressBox(main, "DayWeatherBtn", "TIME & WEATHER", {0, 1}, {0, 1}, {24, -460}, kSide,
                                 look::kButton, 20);
  Calls<DaySeasonWeatherSystem>(open_choice, choice, [](DaySeasonWeatherSystem& c) {
    c.PlayBtnSfx();
    c.OpenClosePopUp(true);
  });

  // The manager sits on an object of its own beside the pop-up, not in it, so hiding the pop-up
  // does not hide the manager.
  GameObject& holder = parts.canvas.CreateChild("EagleManager");
  auto& cry = holder.AddComponent<AudioSource>();
  cry.clip = ProceduralClips::Shared().Get("EagleCry");
  auto& eagle = holder.AddComponent<EagleManager>();
  eagle.EagleSfx = &cry;
  BuildEaglePopUp(parts, eagle);
  Button& open_eagle = PressBox(main, "EagleBtn", "EAGLE", {0, 1}, {0, 1}, {24, -540}, kSide, look::kButtonWarm, 22);
  Calls<EagleManager>(open_eagle, eagle, [](EagleManager& e) {
    e.PlayBtnSfx();
    e.EaglePopUpOnOff(true);
  });

  // The showroom's eagle circles high over the pad.
  if (GameObject* yard = parts.menu.MainEnvirnment.Get()) {
    // The manager is given the anchor, not the bird. The anchor places the flight in the showroom,
    // and showing or hiding it does the same to the bird beneath. It starts hidden until the
    // manager shows it.
    GameObject& anchor = yard->CreateChild("EagleAnchor");
    anchor.GetTransform().SetLocalPosition({0.0f, 7.5f, -2.0f});
    GameObject& bird = BuildEagle(anchor);
    bird.GetComponent<EagleFlight>()->loop = {6.0f, 1.2f, 4.0f};
    anchor.Hide();
    eagle.Eagles = {&anchor};
  }
  // Goes on the sky's own object. The sky has to be in the scene already, as it is searched for
  // only once, here.
  if (SkySystem* sky = engine.FindFirstOfType<SkySystem>()) sky->Owner().AddComponent<CloudsAnimateWithTime>();
}

}  // namespace fm
