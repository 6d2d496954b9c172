#include "content/autoplay/MenuPlayer.h"

#include <cstdlib>
#include <utility>

#include "content/autoplay/ScriptedDriver.h"
#include "game/data/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

/// A tap that has not taken is tried again after this long.
constexpr double kRetapSeconds = 1.0;
/// A locked button asks for its video at most this often and this many times.
constexpr double kVideoRetapSeconds = 4.0;
constexpr int kVideoAttempts = 3;
constexpr const char* kConsentScene = "Consent";
constexpr const char* kMenuScene = "GamePlay";
constexpr const char* kDriveScene = "PlayMode";
constexpr const char* kMenuLoading = "MenuCanvas/LoadingPanel";
constexpr const char* kTitlePrefix = "TRACTOR # ";

int Number(const std::string& text, int fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() ? fallback : static_cast<int>(value);
}

}  // namespace

std::string_view MenuPlayer::StageName(Stage stage) {
  switch (stage) {
    case Stage::ReachMainScreen: return "ReachMainScreen";
    case Stage::OpenGarage: return "OpenGarage";
    case Stage::SurveyGarage: return "SurveyGarage";
    case Stage::BuyTractor: return "BuyTractor";
    case Stage::LeaveGarage: return "LeaveGarage";
    case Stage::OpenTrailers: return "OpenTrailers";
    case Stage::ChooseTrailer: return "ChooseTrailer";
    case Stage::ChooseStart: return "ChooseStart";
    case Stage::ChooseDestination: return "ChooseDestination";
    case Stage::WaitForJob: return "WaitForJob";
    case Stage::WaitForDrive: return "WaitForDrive";
    case Stage::Drive: return "Drive";
    case Stage::GoHome: return "GoHome";
    case Stage::Done: return "Done";
  }
  return "?";
}

double MenuPlayer::TimeLimit(Stage stage) const {
  switch (stage) {
    // The loading scene's story on a first run, the intro and the adverts around them.
    case Stage::ReachMainScreen: return 90.0;
    case Stage::ChooseTrailer:
    case Stage::ChooseStart: return 60.0;
    case Stage::WaitForDrive: return 45.0;
    // The driver keeps its own limits, stage by stage; this only stops a drive that never ends.
    case Stage::Drive: return 3600.0;
    case Stage::Done: return 1e9;
    default: return 30.0;
  }
}

void MenuPlayer::OnCreated() {
  touches_ = std::make_unique<ScreenTouches>(GetEngine());
  round_.round = 1;
  round_.intro = "none";
}

void MenuPlayer::Enter(Stage stage) {
  stage_ = stage;
  stage_seconds_ = 0.0;
  since_tap_ = 1e9;
  attempts_ = 0;
  steps_ = 0;
}

bool MenuPlayer::TapNow(std::string_view name) {
  if (since_tap_ < kRetapSeconds) return false;
  if (!touches_->Tap(name)) return false;
  since_tap_ = 0.0;
  return true;
}

MenuRoundReport MenuPlayer::Unfinished() const {
  MenuRoundReport report = round_;
  if (const ScriptedDriver* driver = driver_.Get(); driver != nullptr && stage_ == Stage::Drive) {
    report.drive = driver->Report();
    if (report.drive.outcome.empty()) {
      report.drive.outcome = "stopped:" + std::string(ScriptedDriver::StageName(driver->CurrentStage()));
    }
  }
  if (report.drive.outcome.empty()) report.drive.outcome = "stopped:" + std::string(StageName(stage_));
  if (report.drive.start.empty()) report.drive.start = start;
  if (report.drive.destination.empty()) report.drive.destination = destination;
  if (report.drive.game_seconds == 0.0) {
    report.drive.game_seconds = GetEngine().GetTime().SinceStart();
    report.drive.cash_before = report.drive.cash_after = GameController::Instance().GetTotalCash();
  }
  return report;
}

bool MenuPlayer::AllGood() const {
  if (static_cast<int>(rounds_.size()) < jobs) return false;
  for (const MenuRoundReport& round : rounds_) {
    if (!round.Good()) return false;
  }
  return true;
}

void MenuPlayer::EndRound(std::string outcome) {
  touches_->ReleaseAll();
  if (!outcome.empty()) round_.drive.outcome = std::move(outcome);
  if (round_.drive.start.empty()) round_.drive.start = start;
  if (round_.drive.destination.empty()) round_.drive.destination = destination;
  if (round_.drive.game_seconds == 0.0) {
    // Stuck before the drive: the cash is as the save has it now.
    round_.drive.game_seconds = GetEngine().GetTime().SinceStart();
    round_.drive.cash_before = round_.drive.cash_after = GameController::Instance().GetTotalCash();
  }
  rounds_.push_back(round_);
  if (on_round) on_round(round_);
  if (!round_.Good() || static_cast<int>(rounds_.size()) >= jobs) {
    stage_ = Stage::Done;
    return;
  }
  MenuRoundReport next;
  next.round = round_.round + 1;
  next.intro = "none";
  round_ = std::move(next);
  Enter(Stage::OpenGarage);
}

void MenuPlayer::Fail(std::string why) {
  Log::Warning("menu player: ", why);
  EndRound(std::move(why));
}

void MenuPlayer::OnFrame() {
  if (stage_ == Stage::Done) return;
  // A player's patience runs on the wall clock: the menu's own waits do, and a pop-up may stop
  // the game's.
  const double dt = GetEngine().GetTime().UnscaledDeltaTime();
  stage_seconds_ += dt;
  since_tap_ += dt;
  since_advert_tap_ += dt;
  // What stands in the way counts against the stage too: a pop-up that never goes ends it.
  if (stage_seconds_ > TimeLimit(stage_)) {
    // Without the internet, and before the offline play mode is granted, the menu waits for it.
    Fail(touches_->IsShown("NoInternetPopup") ? "failed:no_internet" : "timeout:" + std::string(StageName(stage_)));
    return;
  }
  // The driver looks after its own drive, adverts and all; two fingers on one close control
  // would let the second land on whatever lies beneath.
  const bool driving = stage_ == Stage::Drive && driver_.Get() != nullptr && !driver_->Finished();
  if (!driving && ClearTheWay()) return;
  switch (stage_) {
    case Stage::ReachMainScreen: ReachMainScreen(); break;
    case Stage::OpenGarage: OpenGarage(); break;
    case Stage::SurveyGarage: SurveyGarage(); break;
    case Stage::BuyTractor: BuyTractor(); break;
    case Stage::LeaveGarage: LeaveGarage(); break;
    case Stage::OpenTrailers: OpenTrailers(); break;
    case Stage::ChooseTrailer: ChooseTrailer(); break;
    case Stage::ChooseStart: ChooseStart(); break;
    case Stage::ChooseDestination: ChooseDestination(); break;
    case Stage::WaitForJob: WaitForJob(); break;
    case Stage::WaitForDrive: WaitForDrive(); break;
    case Stage::Drive: Drive(); break;
    case Stage::GoHome: GoHome(); break;
    case Stage::Done: break;
  }
}

// --- reading the screen -------------------------------------------------------------------------

int MenuPlayer::CashLabel(std::string_view name) const { return Number(touches_->Read(name), -1); }

int MenuPlayer::ShownTractor() const {
  const std::string title = touches_->Read("CurrentTruckNmbrText");
  if (title.rfind(kTitlePrefix, 0) != 0) return -1;
  const int number = Number(title.substr(std::string_view(kTitlePrefix).size()), 0);
  return number >= 1 ? number - 1 : -1;
}

bool MenuPlayer::Locked(std::string_view button) const {
  const GameObject* shown = touches_->Shown(button);
  const GameObject* locked = shown != nullptr ? shown->FindChild("Locked") : nullptr;
  return locked != nullptr && locked->ActiveSelf();
}

int MenuPlayer::ShownTrailer() const {
  // The showroom holds a model per trailer, each named by its number; one is on show.
  for (int n = 1; n <= 64; ++n) {
    if (touches_->IsShown("Trailer" + std::to_string(n))) return n;
  }
  return -1;
}

std::string MenuPlayer::VehicleName(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= vehicle_names.size()) return {};
  return vehicle_names[static_cast<std::size_t>(index)];
}

// --- the stages ---------------------------------------------------------------------------------

void MenuPlayer::ReachMainScreen() {
  const std::string& scene = GetEngine().Scenes().ActiveName();
  if (scene == kConsentScene) {
    // Asked only on a first run; later runs wait out the scene.
    saw_consent_ = true;
    if (!accepted_terms_ && touches_->IsShown("AcceptBtn") && TapNow("AcceptBtn")) accepted_terms_ = true;
    return;
  }
  if (scene != kMenuScene) return;
  if (touches_->IsShown("TimeLineObj")) {
    // The intro: its first-ever form shows the intro tractor and no skip button.
    if (!intro_seen_) round_.intro = touches_->IsShown("IntroTruck") ? "first" : "watched";
    intro_seen_ = true;
    if (touches_->IsShown("SkipIntroBtn") && TapNow("SkipIntroBtn")) {
      skip_pressed_ = true;
      round_.intro = "skipped";
    }
    return;
  }
  if (!touches_->IsShown("MainScreenPanel") || touches_->IsShown(kMenuLoading)) return;
  if (!round_.drive.outcome.empty()) {
    // Home from a drive: the main screen must show what the save now holds.
    round_.menu_cash = CashLabel("MainCashText");
    const int saved = GameController::Instance().GetTotalCash();
    if (*round_.menu_cash != saved || saved != round_.drive.cash_after) {
      Log::Warning("menu player: the menu shows ", *round_.menu_cash, " cash, the save holds ", saved,
                   " and the drive ended with ", round_.drive.cash_after);
      EndRound("menu_cash_mismatch");
      return;
    }
    EndRound({});
    return;
  }
  Enter(Stage::OpenGarage);
}

void MenuPlayer::OpenGarage() {
  if (touches_->IsShown("TruckUpgradePanel")) {
    garage_.clear();
    survey_first_ = -1;
    buy_target_ = -1;
    Enter(Stage::SurveyGarage);
    return;
  }
  TapNow("GarageBtn");
}

void MenuPlayer::SurveyGarage() {
  // Round the showroom once with the next arrow, noting what each tractor shows, one step at a
  // time: the next tap only once the title has moved on.
  const int shown = ShownTractor();
  if (shown < 0) return;
  if (survey_first_ >= 0 && shown == last_shown_) {
    TapNow("NextTruck");
    return;
  }
  if (shown == survey_first_) {
    Enter(Stage::BuyTractor);
    return;
  }
  if (survey_first_ < 0) survey_first_ = shown;
  last_shown_ = shown;
  if (static_cast<std::size_t>(shown) >= garage_.size()) garage_.resize(static_cast<std::size_t>(shown) + 1);
  Tractor& tractor = garage_[static_cast<std::size_t>(shown)];
  const GameObject* buy = touches_->Shown("BuyWithCashObj");
  tractor.locked = buy != nullptr;
  // A locked tractor's buy button stands over whatever the select marks last showed.
  tractor.current = !tractor.locked && touches_->IsShown("SelectedTruckObj");
  const GameObject* price = buy != nullptr ? buy->FindChild("Text") : nullptr;
  const Text* price_text = price != nullptr ? price->GetComponent<Text>() : nullptr;
  tractor.price = price_text != nullptr ? Number(price_text->PlainText(), 0) : 0;
  since_tap_ = 1e9;
  TapNow("NextTruck");
}

void MenuPlayer::BuyTractor() {
  if (buy_target_ < 0 && attempts_ == 0) {
    ++attempts_;
    const int cash = CashLabel("GarageCashText");
    for (std::size_t n = 0; n < garage_.size(); ++n) {
      const Tractor& tractor = garage_[n];
      if (!tractor.locked) continue;
      if (buy_target_ < 0 || tractor.price < garage_[static_cast<std::size_t>(buy_target_)].price) {
        buy_target_ = static_cast<int>(n);
      }
    }
    if (buy_target_ >= 0 && garage_[static_cast<std::size_t>(buy_target_)].price > cash) buy_target_ = -1;
    last_shown_ = -1;
  }
  if (buy_target_ < 0) {
    Enter(Stage::LeaveGarage);
    return;
  }
  const int shown = ShownTractor();
  if (shown != buy_target_) {
    if (shown != last_shown_) {
      last_shown_ = shown;
      since_tap_ = 1e9;
    }
    TapNow("NextTruck");
    return;
  }
  if (touches_->IsShown("BuyWithCashObj")) {
    TapNow("BuyWithCashObj");
    return;
  }
  if (!touches_->IsShown("SelectedTruckObj")) return;
  const Tractor& bought = garage_[static_cast<std::size_t>(buy_target_)];
  round_.bought.push_back(buy_target_);
  round_.spent += bought.price;
  for (Tractor& tractor : garage_) tractor.current = false;
  garage_[static_cast<std::size_t>(buy_target_)] = Tractor{false, true, 0};
  Log::Info("menu player: bought tractor ", buy_target_, " for ", bought.price);
  Enter(Stage::LeaveGarage);
}

void MenuPlayer::LeaveGarage() {
  if (!touches_->IsShown("TruckUpgradePanel")) {
    if (!touches_->IsShown("MainScreenPanel")) return;
    for (std::size_t n = 0; n < garage_.size(); ++n) {
      if (garage_[n].current) round_.vehicle = static_cast<int>(n);
    }
    round_.vehicle_name = VehicleName(round_.vehicle);
    Enter(Stage::OpenTrailers);
    return;
  }
  TapNow("MenuCanvas/TruckUpgradePanel/Back");
}

void MenuPlayer::OpenTrailers() {
  if (touches_->IsShown("TrailerSlectionPanel")) {
    last_shown_ = -1;
    Enter(Stage::ChooseTrailer);
    return;
  }
  TapNow("NextBtn");
}

bool MenuPlayer::ConfirmOrUnlock(const std::string& button, const std::string& what) {
  if (touches_->IsShown("RewardedOrNotPanel")) return true;
  if (!Locked(button)) {
    if (unlocking_ == what) {
      round_.unlocked.push_back(what);
      unlocking_.clear();
    }
    TapNow(button);
    return true;
  }
  // Locked: the button asks for a video, which opens it when watched to the end.
  if (since_tap_ < kVideoRetapSeconds) return true;
  if (attempts_ >= kVideoAttempts) return false;
  if (touches_->Tap(button)) {
    since_tap_ = 0.0;
    ++attempts_;
    awaiting_reward_ = true;
    unlocking_ = what;
  }
  return true;
}

void MenuPlayer::ChooseTrailer() {
  if (touches_->IsShown("LocationPanel")) {
    Enter(Stage::ChooseStart);
    return;
  }
  const std::string model = "Trailer" + std::to_string(trailer);
  const int shown = ShownTrailer();
  if (shown != trailer) {
    // The next arrow until that trailer's model is on show, one step at a time.
    if (shown != last_shown_) {
      last_shown_ = shown;
      since_tap_ = 1e9;
      if (++steps_ > 64) Fail("failed:no_trailer_" + std::to_string(trailer));
    }
    TapNow("NextTrailer");
    return;
  }
  if (!ConfirmOrUnlock("TrailerPlayerBtn", model)) Fail("failed:locked_" + model);
}

void MenuPlayer::ChooseStart() {
  if (touches_->IsShown("DestinationPanel")) {
    Enter(Stage::ChooseDestination);
    return;
  }
  if (!picked_start_ || !touches_->IsShown("LocationSelectedBtn")) {
    if (TapNow("MenuCanvas/LocationPanel/StartButtons/" + start)) picked_start_ = true;
    return;
  }
  if (!ConfirmOrUnlock("LocationSelectedBtn", start)) Fail("failed:locked_" + start);
}

void MenuPlayer::ChooseDestination() {
  if (touches_->IsShown("SearchingJobPanel")) {
    Enter(Stage::WaitForJob);
    return;
  }
  if (!picked_destination_ || !touches_->IsShown("DestinationSelectedBtn")) {
    if (TapNow("MenuCanvas/DestinationPanel/DestinationButtons/" + destination)) picked_destination_ = true;
    return;
  }
  TapNow("DestinationSelectedBtn");
}

void MenuPlayer::WaitForJob() {
  if (!touches_->IsShown("SearchingJobPanel")) {
    picked_start_ = picked_destination_ = false;
    Enter(Stage::WaitForDrive);
    return;
  }
  if (touches_->IsShown("LetsPlayBtn")) TapNow("LetsPlayBtn");
}

void MenuPlayer::WaitForDrive() {
  if (GetEngine().Scenes().ActiveName() == kDriveScene) {
    Engine& engine = GetEngine();
    engine.BeginCreationBatch();
    auto& driver = engine.CreateObject("ScriptedDriver").AddComponent<ScriptedDriver>();
    driver.country = country;
    driver.difficulty = difficulty;
    driver.reckless = reckless;
    engine.EndCreationBatch();
    driver_ = &driver;
    Enter(Stage::Drive);
    return;
  }
  // Without ads removed a countdown stands before the drive; its button plays once it may.
  if (touches_->IsShown("BBLoadingPanel") && touches_->IsShown("PlayHolder")) {
    TapNow("MenuCanvas/BBLoadingPanel/PlayBtn");
  }
}

void MenuPlayer::Drive() {
  const ScriptedDriver* driver = driver_.Get();
  if (driver == nullptr) {
    Fail("failed:drive_left");
    return;
  }
  if (!driver->Finished()) return;
  round_.drive = driver->Report();
  if (round_.drive.outcome == "completed" && !round_.drive.PaidInFull()) round_.drive.outcome = "completed_unpaid";
  if (round_.drive.outcome != "completed") {
    EndRound({});
    return;
  }
  Enter(Stage::GoHome);
}

void MenuPlayer::GoHome() {
  if (GetEngine().Scenes().ActiveName() != kDriveScene) {
    Enter(Stage::ReachMainScreen);
    return;
  }
  TapNow("PlayCanvas/CompletePanel/Box/Home");
}

// --- what stands in the way ---------------------------------------------------------------------

bool MenuPlayer::ClearTheWay() {
  auto close_advert = [this] {
    if (since_advert_tap_ > 0.5 && touches_->Tap("AdClose")) since_advert_tap_ = 0.0;
  };
  if (touches_->IsShown("AdInterstitialScreen")) {
    // Its close control shows after a delay.
    if (touches_->IsShown("AdClose")) close_advert();
    return true;
  }
  if (touches_->IsShown("AdRewardedScreen")) {
    // A video asked for is watched until it has paid; one that stands in for an interstitial
    // is skipped at once.
    const GameObject* close = touches_->Shown("AdClose");
    const Text* label = close != nullptr ? close->GetComponentInChildren<Text>() : nullptr;
    const bool earned = label != nullptr && label->PlainText() == "Close";
    if (!awaiting_reward_ || earned) {
      close_advert();
      if (earned) awaiting_reward_ = false;
    }
    return true;
  }
  for (const char* offer : {"MenuCanvas/RemoveAdsPopup/Box/CloseBtn", "MenuCanvas/UnlockAllVehiclesPopup/Box/CloseBtn",
                            "MenuCanvas/TimeOfDayAndWeatherPopUp/Box/CloseDayWeatherPopUp"}) {
    if (touches_->IsShown(offer)) {
      TapNow(offer);
      return true;
    }
  }
  if (touches_->IsShown("NotEnoughCurrenyObj")) {
    TapNow("OkBtn");
    return true;
  }
  // The loading scene's story on a first run, and the button after it.
  if (touches_->IsShown("AboutUsPanel")) {
    if (touches_->IsShown("LetsGo")) TapNow("LetsGo");
    return true;
  }
  return touches_->IsShown("RemoveAdsResultPanel") || touches_->IsShown("UnlockAllVehiclesResultPanel");
}

}  // namespace fm
