/*
 * Builds the tutorial's interface: the shared cockpit builders fill the driving panel, then come
 * the instruction cards, the start button and the loading cover. The walk-through and tutorial
 * system components sit on the tutorial's own object and are linked to every card. Cards, button
 * and driving panel start hidden, and the controllers reach them through stored pointers. All of
 * it runs inside one creation batch.
 */
#include "content/scenes/tutorial/TutorialInterface.h"

#include <string>

#include "content/scenes/playmode/CockpitPanel.h"
#include "content/scenes/playmode/DrivingControls.h"
#include "content/scenes/playmode/GaugesAndLamps.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "content/scenes/playmode/Overlays.h"
#include "content/scenes/playmode/SpeedLimitAdjuster.h"
#include "game/data/PreferenceKeys.h"
#include "game/tutorial/TruckTutorial.h"
#include "game/tutorial/TruckTutorialWalkThrough.h"
#include "game/tutorial/TutorialCard.h"
#include "game/tutorial/TutorialKeyBindings.h"
#include "game/tutorial/TutorialSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Between the wheel on the left and the pedals on the right, so neither is covered.
constexpr glm::vec2 kCardSize{360, 250};
// Shared by the cards and the LET'S GO button, so the button appears where the cards were.
constexpr glm::vec2 kCardAt{30, -105};

// Makes one hidden card and appends it to the walk-through's list, so cards must be built in the
// order they are to be read. The number is counted from 1: it goes into the object's name, the
// "2/5" style counter and the choice of the last button's label. The key names are written into
// the text here, so a later change of bindings does not alter a finished card.
void BuildCard(GameObject& holder, TruckTutorial& tutorial, TruckTutorialWalkThrough& walk, TutorialSystem& system,
               const TutorialCardText& card, const InputBindings& bindings, int number, int count) {
  Image& plate = Plate(holder, "Card (" + std::to_string(number) + ")", {0.5f, 0.5f}, {0.5f, 0.5f}, kCardAt,
                       kCardSize, look::kCover);
  // The card takes presses so a tap on it does not reach the controls it covers.
  plate.raycast_target = true;
  GameObject& object = plate.Owner();
  Caption(object, "Title", card.title, {0.5f, 1}, {0.5f, 1}, {0, -8}, {340, 34}, 22).SetBold(true);
  Text& body = Caption(object, "Text", CardText(card, bindings), {0.5f, 1}, {0.5f, 1}, {0, -44}, {336, 140}, 16);
  body.SetWrap(true);
  Caption(object, "Counter", std::to_string(number) + "/" + std::to_string(count), {0, 0}, {0, 0}, {12, 10},
          {80, 36}, 18)
      .color = look::kGold;
  Button& next = PressBox(object, "NextCard", number == count ? "DONE" : "NEXT", {1, 0}, {1, 0}, {-12, 10},
                          {140, 50}, look::kButtonWarm, 22.0f);
  // The listener holds a Ref and tests it at each press, so a press does nothing once the Ref no
  // longer yields a walk-through. DONE on the last card makes the same call as NEXT.
  next.AddClickListener([w = Ref<TruckTutorialWalkThrough>(walk)] {
    if (TruckTutorialWalkThrough* walkthrough = w.Get()) walkthrough->SetInstruction();
  });
  auto& highlight = object.AddComponent<TutorialCard>();
  highlight.Control = card.control;
  // Copied from the tutorial, so its PlayPanel must be set before any card is built.
  highlight.Controls = tutorial.PlayPanel;
  highlight.tutorialSystem = &system;
  object.Hide();
  walk.Instructions.push_back(&object);
}

// Called after the panel, the cards and the start button, which makes the cover a later child of
// the canvas than they are.
void BuildLoading(GameObject& canvas, TruckTutorial& tutorial) {
  GameObject& loading = FillPanel(canvas, "LoadingPanel", true);
  loading.AddComponent<Image>().color = {0.06f, 0.09f, 0.06f, 1.0f};
  Text& text = Caption(loading, "LoadingText", "LOADING TUTORIAL", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 70}, 40);
  text.SetBold(true);
  tutorial.LoadingText = &text;
  tutorial.LoadingPanel = &loading;
}

}  // namespace

void BuildTutorialInterface(Engine& engine, GameObject& canvas, TruckTutorial& tutorial,
                            const std::vector<TutorialCardText>& cards) {
  engine.BeginCreationBatch();
  GameObject& panel = FillPanel(canvas, "PlayPanel", true);
  tutorial.PlayPanel = &panel;
  if (GameObject* mini_map = canvas.FindChild("MiniMap")) mini_map->SetParent(&panel);

  // These lists collect the images and texts that follow the opacity setting. They are read again
  // after the builders return, so they must be declared here and outlive that work.
  std::vector<Image*> faded_images;
  std::vector<Text*> faded_texts;
  CockpitParts<TruckTutorial> parts{engine, canvas, tutorial, &panel, faded_images, faded_texts};
  BuildDrivingControlsFor(parts);
  BuildCockpitPanelFor(parts);
  BuildGaugesAndLampsFor(parts);
  BuildSpeedLimitAdjusterFor(parts);
  // The weather report of the play mode, until the sky's own pop-up takes its place.
  BuildWeatherPopUpFor(parts);
  // No pause menu carries the opacity setting here: the stored one is applied once.
  const float alpha = pref::Transparency.Get();
  // Only alpha is replaced; the colours chosen by the builders stay.
  for (Image* image : faded_images) image->color.a = alpha;
  for (Text* text : faded_texts) text->color.a = alpha;
  panel.Hide();

  // Components already on the tutorial's object are reused, so no second walk-through or system is
  // added beside one that is there.
  auto& walk = tutorial.Owner().GetComponent<TruckTutorialWalkThrough>() != nullptr
                   ? *tutorial.Owner().GetComponent<TruckTutorialWalkThrough>()
                   : tutorial.Owner().AddComponent<TruckTutorialWalkThrough>();
  auto& system = tutorial.Owner().GetComponent<TutorialSystem>() != nullptr
                     ? *tutorial.Owner().GetComponent<TutorialSystem>()
                     : tutorial.Owner().AddComponent<TutorialSystem>();
  GameObject& holder = FillPanel(canvas, "TempInstructionsHolder", false);
  tutorial.TempInstructionsHolder = &holder;
  // A light shade over the driving panel while the cards show: the control a card raises stands
  // out above it. It takes no presses, so every control under it still works.
  Image& shade = holder.AddComponent<Image>();
  shade.color = {0.0f, 0.0f, 0.0f, 0.28f};
  shade.raycast_target = false;
  // Without an input module the cards name the default bindings. The defaults are a named local
  // because the reference below may point at them until the last card is built.
  InputModule* input = InputModule::CurrentOrNull();
  const InputBindings defaults = InputBindings::Defaults();
  const InputBindings& bindings = input != nullptr ? input->Bindings() : defaults;
  const int count = static_cast<int>(cards.size());
  for (int i = 0; i < count; ++i) {
    BuildCard(holder, tutorial, walk, system, cards[static_cast<std::size_t>(i)], bindings, i + 1, count);
  }

  // The button hangs on the canvas, not on the cards' holder, so hiding the holder does not hide
  // it.
  Button& lets_go = PressBox(canvas, "LetsGo", "LET'S GO", {0.5f, 0.5f}, {0.5f, 0.5f}, kCardAt, {320, 90},
                             look::kButtonWarm, 36.0f);
  SendsOnClick(lets_go, tutorial, "LetsGo");
  lets_go.Owner().Hide();
  tutorial.LetsGo = &lets_go.Owner();

  BuildLoading(canvas, tutorial);
  canvas.AddComponent<TutorialKeyBindings>().tutorial = &tutorial;
  engine.EndCreationBatch();
}

}  // namespace fm
