/*
 * Builds a menu scene from placeholders and gives the menu tests their helpers. The constructor
 * prepares everything that outlives a scene, such as the save data, the intro flag and the audio
 * controller, and registers BuildMenu for "GamePlay"; nothing of the menu exists until LoadMenu
 * runs it. The lookup helpers then walk the object tree from its roots, so hidden screens can be
 * inspected too. Some of the state is static and shared by the whole process, so the constructor
 * sets it again for each test.
 */
#include "game/menu/MenuFixture.h"

#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/SettingsScreen.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/system/ExternalLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Panels start hidden unless asked otherwise, so a test that finds one shown knows that the menu
// or the test itself switched it on.
GameObject& Panel(GameObject& parent, const std::string& name, bool shown = false) {
  GameObject& panel = UiBuilder::Fill(parent, name);
  panel.SetActive(shown);
  return panel;
}

Text& Label(GameObject& parent, const std::string& name) {
  return UiBuilder::Label(parent, name, "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
}

// The name serves as both object name and caption.
Button& Press(GameObject& parent, const std::string& name) {
  return UiBuilder::ButtonWithLabel(parent, name, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 40});
}

// The range is far wider than any figure of the vehicles, the largest being a weight of 4000, so a
// bar can hold each value without clamping it.
Slider& Bar(GameObject& parent, const std::string& name) {
  Slider& slider = UiBuilder::HorizontalSlider(parent, name, {0, 1}, {0, 1}, {0, 0}, {200, 20});
  slider.SetRange(0.0f, 100000.0f);
  return slider;
}

/// A confirm button with its two faces.
GameObject& TwoFaced(GameObject& parent, const std::string& name, bool shown) {
  // Both faces start switched on. Which of them should be seen is left to the menu.
  GameObject& button = Panel(parent, name, shown);
  Panel(button, "Unlocked", true);
  Panel(button, "Locked", true);
  return button;
}

// Runs on each load of "GamePlay", so every load gives new objects and a new controller, and
// pointers from the load before must not be used again.
void BuildMenu(Engine& engine) {
  const ProceduralClips& clips = ProceduralClips::Shared();
  // The batch spans the whole build, so the controller, which is added almost first, has all its
  // fields filled by the time the batch ends.
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "Canvas");
  GamePlayUIController& menu = canvas.AddComponent<GamePlayUIController>();
  // Two different effect clips serve as the music tracks, so a test can tell by the clip which
  // track was chosen.
  menu.MedievelBg = clips.Get("Transition");
  menu.SoftBg = clips.Get("Achievement");
  menu.BgMusic = &canvas.CreateChild("BgMusic").AddComponent<AudioSource>();
  menu.LoadingPanel = &Panel(canvas, "LoadingPanel");
  menu.LoadingPanelText = &Label(*menu.LoadingPanel.Get(), "LoadingPanelText");
  menu.MainScreenPanel = &Panel(canvas, "MainScreenPanel");
  menu.SettingsPanel = &Panel(canvas, "SettingsPanel");
  // The settings screen comes from the content's own builder instead of an empty panel.
  BuildSettingsPanel(*menu.SettingsPanel.Get());
  menu.FeedbackPanel = &Panel(canvas, "FeedbackPanel");
  menu.SearchingJobPanel = &Panel(canvas, "SearchingJobPanel");
  menu.JobSearchObj = &Panel(*menu.SearchingJobPanel.Get(), "JobSearchObj");
  menu.LocationPanel = &Panel(canvas, "LocationPanel");
  menu.DestinationPanel = &Panel(canvas, "DestinationPanel");
  menu.TrailerSlectionPanel = &Panel(canvas, "TrailerSlectionPanel");
  menu.TruckUpgradePanel = &Panel(canvas, "TruckUpgradePanel");
  menu.Camera360Panel = &Panel(canvas, "Camera360Panel");
  menu.TimeLineObj = &engine.CreateObject("TimeLineObj");
  menu.TimeLineObj->Hide();
  // Both cameras keep their own switch on under a hidden parent, so a test can tell switching a
  // camera off from hiding the whole timeline.
  menu.Camera1 = &menu.TimeLineObj->CreateChild("Camera1");
  menu.Camera2 = &menu.TimeLineObj->CreateChild("Camera2");
  menu.FreeLookCameraObj = &engine.CreateObject("FreeLookCameraObj");
  menu.FreeLookCameraObj->Hide();
  menu.RotateCamera = &engine.CreateObject("RotateCamera");
  menu.RotateCamera->Hide();
  menu.FadeCanvas = &Panel(canvas, "FadeCanvas");
  // Two horns are enough to show the return to the first on the third press.
  menu.HornsClips = {clips.Get("BtnClick"), clips.Get("Alert")};
  menu.HornAudioSource = &canvas.CreateChild("Horn").AddComponent<AudioSource>();
  menu.SkipIntroBtn = &Panel(canvas, "SkipIntroBtn");
  menu.BBLoadingPanel = &Panel(canvas, "BBLoadingPanel");
  menu.RewardedOrNotPanel = &Panel(canvas, "RewardedOrNotPanel");
  menu.RewardedOrNotPanelTitleText = &Label(*menu.RewardedOrNotPanel.Get(), "RewardedOrNotPanelTitleText");
  menu.RewardedOrNotPanelDesText = &Label(*menu.RewardedOrNotPanel.Get(), "RewardedOrNotPanelDesText");
  menu.SupportEmail = "support@example.org";
  menu.StoreHost = "store.example.org";
  menu.PackageIdentifier = "org.example.furrowmark";

  GameObject& environment = engine.CreateObject("MainEnvirnment");
  menu.MainEnvirnment = &environment;
  menu.VehiclesHolder = &environment.CreateChild("VehiclesHolder");
  menu.TrailersHolder = &environment.CreateChild("TrailersHolder");
  menu.IntroTruck = &environment.CreateChild("IntroTruck");
  menu.IntroTruck->Hide();
  // The lists run in parallel, so entry n of each describes vehicle n. Vehicle 2, for example,
  // costs 5000, weighs 4000 and has a speed of 40, a torque of 402.5 and a tank of 100. Vehicle
  // names count from 0 but trailer names from 1: the first pass makes Truck0 and Trailer1.
  for (int n = 0; n < 3; ++n) {
    GameObject& model = menu.VehiclesHolder->CreateChild("Truck" + std::to_string(n));
    model.Hide();
    menu.Trucks.push_back(&model);
    menu.TruckUnlockedCashPrice.push_back(MenuFixture::kPrices[n]);
    menu.TruckWeight.push_back(3000.0f + 500.0f * static_cast<float>(n));
    menu.TruckSpeed.push_back(30.0f + 5.0f * static_cast<float>(n));
    // The half shows whether the text keeps its decimals, as in "400.5".
    menu.TruckTorque.push_back(400.5f + static_cast<float>(n));
    menu.TruckRpm.push_back(2200.0f);
    menu.TruckFuelCapacity.push_back(60.0f + 20.0f * static_cast<float>(n));
    GameObject& trailer = menu.TrailersHolder->CreateChild("Trailer" + std::to_string(n + 1));
    trailer.Hide();
    menu.Trailers.push_back(&trailer);
  }
  // One flag for each vehicle, in the same order as the prices: the free one is owned, the other
  // two are not.
  menu.TrucksUnlockedOrNot = {true, false, false};
  menu.CurrentTruckNmbrText = &Label(*menu.TruckUpgradePanel.Get(), "CurrentTruckNmbrText");
  menu.TruckWeightText = &Label(*menu.TruckUpgradePanel.Get(), "TruckWeightText");
  menu.TruckSpeedText = &Label(*menu.TruckUpgradePanel.Get(), "TruckSpeedText");
  menu.TruckTorqueText = &Label(*menu.TruckUpgradePanel.Get(), "TruckTorqueText");
  menu.TruckRpmText = &Label(*menu.TruckUpgradePanel.Get(), "TruckRpmText");
  menu.TruckFuelCapacityText = &Label(*menu.TruckUpgradePanel.Get(), "TruckFuelCapacityText");
  menu.TruckWeightSlider = &Bar(*menu.TruckUpgradePanel.Get(), "TruckWeightSlider");
  menu.TruckSpeedSlider = &Bar(*menu.TruckUpgradePanel.Get(), "TruckSpeedSlider");
  menu.TruckTorqueSlider = &Bar(*menu.TruckUpgradePanel.Get(), "TruckTorqueSlider");
  menu.TruckRpmSlider = &Bar(*menu.TruckUpgradePanel.Get(), "TruckRpmSlider");
  menu.TruckFuelCapacitySlider = &Bar(*menu.TruckUpgradePanel.Get(), "TruckFuelCapacitySlider");
  menu.SelectTruckObj = &Panel(*menu.TruckUpgradePanel.Get(), "SelectTruckObj");
  menu.SelectedTruckObj = &Panel(*menu.TruckUpgradePanel.Get(), "SelectedTruckObj");
  menu.BuyWithCashObj = &Panel(*menu.TruckUpgradePanel.Get(), "BuyWithCashObj");
  // No field of the menu is set to this label; it can be reached only through its parent.
  Label(*menu.BuyWithCashObj.Get(), "PriceText");
  menu.NotEnoughCurrenyObj = &Panel(canvas, "NotEnoughCurrenyObj");
  menu.NotEnoughCurrencyText = &Label(*menu.NotEnoughCurrenyObj.Get(), "NotEnoughCurrencyText");
  // Cash is shown on two screens, so a change has to reach both labels.
  menu.TotalCashText = {&Label(*menu.MainScreenPanel.Get(), "MainCashText"),
                        &Label(*menu.TruckUpgradePanel.Get(), "GarageCashText")};
  menu.FixedCamera = &engine.CreateObject("FixedCamera");
  menu.Camera360Cam = &engine.CreateObject("Camera360Cam");
  menu.Camera360Cam->Hide();
  menu.Camera360CamTarget = &engine.CreateObject("Camera360CamTarget");

  menu.TrailerPlayerBtn = &TwoFaced(*menu.TrailerSlectionPanel.Get(), "TrailerPlayerBtn", true);
  menu.LocationSelectedBtn = &TwoFaced(*menu.LocationPanel.Get(), "LocationSelectedBtn", false);
  menu.DestinationSelectedBtn = &Panel(*menu.DestinationPanel.Get(), "DestinationSelectedBtn");
  // Buttons and marks sit in holders of their own because they share the location names. A search
  // by name stops at the first of the four objects called "GreenMeadow", so use the menu's lists
  // to reach a particular one.
  GameObject& starts = Panel(*menu.LocationPanel.Get(), "StartButtons", true);
  GameObject& start_marks = Panel(*menu.LocationPanel.Get(), "StartMarks", true);
  GameObject& ends = Panel(*menu.DestinationPanel.Get(), "DestinationButtons", true);
  GameObject& end_marks = Panel(*menu.DestinationPanel.Get(), "DestinationMarks", true);
  // All four lists grow together, so one index means the same location in each.
  for (const std::string& location : MenuFixture::kLocations) {
    menu.StartingLocationBtns.push_back(&Press(starts, location));
    menu.StartingLocationHighlighting.push_back(&Panel(start_marks, location));
    menu.DestinationLocationBtns.push_back(&Press(ends, location));
    GameObject& mark = Panel(end_marks, location);
    Label(mark, "StartOrFinishText");
    menu.DestinationLocationHighlighting.push_back(&mark);
  }
  engine.EndCreationBatch();
}

// Searches depth first, the object itself before its children. A destroyed object is not returned,
// but the search still goes on through its children. The result is null when nothing matches.
GameObject* Descendant(GameObject& object, std::string_view name) {
  if (object.Name() == name && !object.IsDestroyed()) return &object;
  for (std::size_t n = 0; n < object.ChildCount(); ++n) {
    if (GameObject* found = Descendant(object.Child(n), name)) return found;
  }
  return nullptr;
}

}  // namespace

MenuFixture::MenuFixture(const Setup& setup) {
  // Links are recorded instead of opened while a test runs. The switch and the list are static, so
  // the list is emptied here and the destructor turns recording off again.
  ExternalLinks::SetRecordOnly(true);
  ExternalLinks::ClearOpened();
  // The count is static and would otherwise carry over from the test before.
  GamePlayUIController::miniadinterval = 0;
  Engine& engine = game.GetEngine();
  GameController& data = GameController::Instance();
  data.CreateDataFile();
  // The cash and the intro flag are set before any menu exists, so the first LoadMenu already
  // starts from them.
  data.SetTotalCash(setup.cash);
  // The flag is the reverse of the setup value: "Yes" means that the first intro is still to come,
  // so a seen intro stores "No".
  pref::IsOneTime.Set(setup.intro_seen ? "No" : "Yes");
  audio = &BuildAudioController(engine);
  Manager();
  engine.Scenes().Register("GamePlay", 2, BuildMenu);
  // The drive scene holds a single marker, and finding it tells a test that the scene has loaded.
  engine.Scenes().Register("PlayMode", 3, [](Engine& e) { e.CreateObject("DriveMarker"); });
}

MenuFixture::~MenuFixture() { ExternalLinks::SetRecordOnly(false); }

void MenuFixture::LoadMenu() { game.LoadScene("GamePlay"); }

// Looks the controller up on each call. Ask again after a scene load instead of keeping the
// reference, since the load builds a new controller.
GamePlayUIController& MenuFixture::Menu() {
  GamePlayUIController* menu = game.GetEngine().FindFirstOfType<GamePlayUIController>();
  EXPECT_NE(menu, nullptr);
  return *menu;
}

// Goes through the roots in order and returns the first match. A missing name fails the test as
// well as returning null, so this cannot be used to check that an object is absent.
GameObject* MenuFixture::Named(std::string_view name) {
  // The engine's Find sees active objects only; screens here are mostly hidden.
  Engine& engine = game.GetEngine();
  for (std::size_t n = 0; n < engine.RootCount(); ++n) {
    if (GameObject* found = Descendant(engine.Root(n), name)) return found;
  }
  ADD_FAILURE() << "no object " << name;
  return nullptr;
}

// A missing object counts as not shown, but Named has already reported a failure, so a misspelt
// name cannot pass an expectation of false.
bool MenuFixture::Shown(std::string_view name) {
  GameObject* object = Named(name);
  return object != nullptr && object->ActiveSelf();
}

// A missing object or one without a text fails the test and gives an empty string, so the caller
// can carry on.
std::string MenuFixture::TextOf(std::string_view name) {
  GameObject* object = Named(name);
  Text* text = object ? object->GetComponent<Text>() : nullptr;
  EXPECT_NE(text, nullptr) << name;
  return text ? text->String() : "";
}

// Compares the clip left on the effect source, which need not still be playing. A direct button
// click uses the other source and leaves no trace here. "other" covers each clip that is neither
// the error nor the achievement sound.
std::string MenuFixture::LastEffect() const {
  const AudioSource* source = audio->SFX_AudioSource;
  if (source == nullptr || source->clip == nullptr) return "";
  if (source->clip == audio->ErrorClip) return "Error";
  if (source->clip == audio->AchievementClip) return "Achievement";
  return "other";
}

int MenuFixture::StoredCash() { return GameController::Instance().GetTotalCash(); }

void MenuFixture::CloseAdvertWhenShown() {
  // Stops at once if an advert is already up; otherwise 300 frames at 60 a second give the 5 s
  // limit.
  for (int frame = 0; frame < 300 && network->ShowingOverlay() == AdOverlayKind::None; ++frame) game.RunFrames(1);
  // A failed assertion leaves only this helper, so the calling test continues with its next line.
  ASSERT_NE(network->ShowingOverlay(), AdOverlayKind::None) << "no advert came up";
  game.RunSeconds(1.1);  // the close control appears after a moment
  network->CloseShownAd();
  // Gives the menu a moment to act on the closing before the caller looks at it.
  game.RunSeconds(0.2);
}

}  // namespace fm
