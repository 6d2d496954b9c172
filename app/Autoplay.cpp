/*
 * Plays the game with nobody at the controls and reports the outcome as JSON lines and an exit
 * status. The constructor picks one of three ways from the scene option (the tutorial, the menu,
 * otherwise a single drive) and writes the job into GameController's static fields. Begin then
 * creates the matching player or driver in the engine, Finished is polled between frames, and
 * Report reads the result back through the same Ref. These three test the tutorial flag first and
 * the menu flag second, so a new way has to be added to each of them.
 */
#include "Autoplay.h"

#include <cstdio>

#include "content/GameContent.h"
#include "content/autoplay/MenuPlayer.h"
#include "content/autoplay/MenuRunSummary.h"
#include "content/autoplay/ScriptedDriver.h"
#include "content/autoplay/TutorialPlayer.h"
#include "content/scenes/TutorialScene.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace fm {

// Adds up the straight pieces of the road to each other location and keeps the smallest sum. The
// comparison is strict, so on a tie the earlier location stays: lengths 500, 300, 300 give the
// second one.
std::string Autoplay::NearestDestination(const GameContent& content, const std::string& start) {
  if (content.country == nullptr) return {};
  const Country& country = content.country->Get();
  std::string nearest;
  float shortest = 0.0f;
  for (const CountryLocation& location : country.Layout().locations) {
    if (location.name == start) continue;
    const std::vector<glm::vec3> road = country.Route(start, location.name);
    float length = 0.0f;
    for (std::size_t i = 1; i < road.size(); ++i) length += glm::distance(road[i - 1], road[i]);
    // Fewer than two points means there is no road; its length of 0 would otherwise beat any real
    // one.
    if (road.size() < 2) continue;
    if (nearest.empty() || length < shortest) {
      nearest = location.name;
      shortest = length;
    }
  }
  return nearest;
}

Autoplay::Autoplay(Engine& engine, const CommandLine& options, const GameContent& content)
    : engine_(engine),
      options_(options),
      content_(content),
      through_menu_(options.scene.empty() || options.scene == "GamePlay"),
      in_tutorial_(options.scene == kTutorialSceneName) {
  // Stored before the destination is chosen, because the search for the nearest location reads it
  // back.
  GameController::StartingLocation = options.start.value_or(kDefaultStart);
  GameController::DestinationLocation =
      options.destination.value_or(NearestDestination(content, GameController::StartingLocation));
  if (GameController::DestinationLocation.empty()) {
    Log::Error("autoplay: no road leads from ", GameController::StartingLocation, " to another location");
  }
  GameController::CurrentTrailer = options.trailer.value_or(1);
  if (!options.scene.empty() && Singleton<GameController>::Existing() == nullptr) {
    // As the consent scene makes it (a run from the first scene gets that one), so a first save
    // starts with the content's cash.
    engine.BeginCreationBatch();
    engine.CreateObject("GameController").AddComponent<GameController>().TotalCash = content.starting_cash;
    engine.EndCreationBatch();
  }
  // Through the menu the save's own tractor is kept, the one bought last time among them.
  if (options.vehicle || !through_menu_) GameController::Instance().SetCurrentTruck(options.vehicle.value_or(0));
}

void Autoplay::Begin() {
  // Before this is set the Refs are null simply because nothing has been made; Finished must not
  // take that for a player that has gone.
  begun_ = true;
  if (in_tutorial_) {
    engine_.BeginCreationBatch();
    GameObject& holder = engine_.CreateObject("TutorialPlayer");
    holder.MarkSurviveSceneLoads();
    tutorial_ = &holder.AddComponent<TutorialPlayer>();
    engine_.EndCreationBatch();
    return;
  }
  if (through_menu_) {
    engine_.BeginCreationBatch();
    GameObject& holder = engine_.CreateObject("MenuPlayer");
    // The way through the menu changes scenes. A holder lost with the old scene would leave the
    // Ref null, which Finished counts as the end of the run.
    holder.MarkSurviveSceneLoads();
    auto& player = holder.AddComponent<MenuPlayer>();
    player.country = content_.country;
    player.start = GameController::StartingLocation;
    player.destination = GameController::DestinationLocation;
    player.trailer = GameController::CurrentTrailer;
    player.jobs = options_.jobs;
    player.difficulty = options_.difficulty;
    player.reckless = options_.reckless;
    // Content order is kept, so position n here is the vehicle that --vehicle n means.
    for (const TractorFigures& tractor : content_.vehicles.tractors) player.vehicle_names.push_back(tractor.name);
    // Captures nothing, so it does not depend on this object, which RunGame destroys before the
    // engine. The flush lets a reader on a pipe see each job as it ends.
    player.on_round = [](const MenuRoundReport& round) {
      std::printf("%s\n", round.ToJson().c_str());
      std::fflush(stdout);
    };
    engine_.EndCreationBatch();
    player_ = &player;
    return;
  }
  engine_.BeginCreationBatch();
  auto& driver = engine_.CreateObject("ScriptedDriver").AddComponent<ScriptedDriver>();
  driver.country = content_.country;
  driver.difficulty = options_.difficulty;
  driver.reckless = options_.reckless;
  engine_.EndCreationBatch();
  // Start and destination are not handed over here, and Report takes them from GameController's
  // static fields.
  driver_ = &driver;
}

bool Autoplay::Finished() const {
  if (in_tutorial_) return begun_ && (tutorial_.Get() == nullptr || tutorial_->Finished());
  if (through_menu_) return begun_ && (player_.Get() == nullptr || player_->Finished());
  // A driver whose scene went has nothing more to do.
  return begun_ && (driver_.Get() == nullptr || driver_->Finished());
}

int Autoplay::TractorsOwned() {
  GameController& save = GameController::Instance();
  int owned = 0;
  for (int n = 0, total = save.GetTruckData("TotalTrucks"); n < total; ++n) owned += save.GetThisTruckUnlockedOrNot(n);
  return owned;
}

int Autoplay::Report() {
  if (in_tutorial_) {
    const TutorialPlayer* player = tutorial_.Get();
    TutorialRunReport report;
    if (player != nullptr) report = player->Report();
    if (report.outcome.empty()) report.outcome = "stopped:no_player";
    std::printf("%s\n", report.ToJson().c_str());
    std::fflush(stdout);
    return player != nullptr && player->AllGood() ? 0 : 2;
  }
  if (through_menu_) {
    const MenuPlayer* player = player_.Get();
    // Without a player there are no rounds to sum, so no line is printed.
    if (player == nullptr) return 2;
    if (!player->Finished()) {
      // The run ended first (its time limit, a signal): the job under way, as far as it got.
      std::printf("%s\n", player->Unfinished().ToJson().c_str());
    }
    MenuRunSummary summary = MenuRunSummary::Of(player->Rounds(), player->jobs, GameController::Instance().GetTotalCash());
    summary.tractors_owned = TractorsOwned();
    // Accepting in this run takes precedence, so "earlier" is left for a run that saw the consent
    // without accepting it.
    summary.privacy = player->AcceptedTerms() ? "accepted" : player->SawConsent() ? "earlier" : "none";
    std::printf("%s\n", summary.ToJson().c_str());
    std::fflush(stdout);
    return player->Finished() && player->AllGood() && summary.Good() ? 0 : 2;
  }
  const ScriptedDriver* driver = driver_.Get();
  DriveReport report;
  if (driver != nullptr) report = driver->Report();
  // Filled in even when the driver is gone, so the line still names the job.
  report.start = GameController::StartingLocation;
  report.destination = GameController::DestinationLocation;
  if (report.outcome.empty()) {
    // The run ended first (its time limit, a signal): the driver's stage is where it got to.
    report.outcome =
        driver == nullptr ? "no_drive" : "stopped:" + std::string(ScriptedDriver::StageName(driver->CurrentStage()));
    report.game_seconds = engine_.GetTime().SinceStart();
    // Both get the present total, so a drive cut short shows no earnings: with 500 in the save,
    // both read 500.
    report.cash_before = report.cash_after = GameController::Instance().GetTotalCash();
  }
  // Has to come before the print and the return: it turns a finished but not fully paid job into
  // exit status 2.
  if (report.outcome == "completed" && !report.PaidInFull()) report.outcome = "completed_unpaid";
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  return report.outcome == "completed" ? 0 : 2;
}

}  // namespace fm
