#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/autoplay/MenuRoundReport.h"
#include "content/autoplay/ScreenTouches.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class CountrySource;
class ScriptedDriver;

/// Plays whole rounds of the game through the menu's on-screen buttons, as a player would: from
/// the first scene it accepts the privacy terms when asked and waits out the welcome; it waits
/// out the loading panel and the intro (skipping it when it may), closes the offers that open by
/// themselves and every advert, buys the cheapest locked tractor the cash covers in the garage,
/// chooses trailer, start and destination, finds a job and sits out the countdown, has the
/// scripted driver play the job, goes home and reads the menu's cash. Lives on an object that
/// survives scene loads; every stage has a time limit in game seconds.
class MenuPlayer final : public Component {
 public:
  enum class Stage {
    ReachMainScreen,
    OpenGarage,
    SurveyGarage,
    BuyTractor,
    LeaveGarage,
    OpenTrailers,
    ChooseTrailer,
    ChooseStart,
    ChooseDestination,
    WaitForJob,
    WaitForDrive,
    Drive,
    GoHome,
    Done,
  };
  static std::string_view StageName(Stage stage);

  /// The country the drive scene is built from (for the driver's roads); required.
  std::shared_ptr<const CountrySource> country;
  std::string start = "GreenMeadow";
  std::string destination;
  int trailer = 1;
  /// Rounds to play.
  int jobs = 1;
  /// Handed to the scripted driver.
  std::string difficulty = "Easy";
  bool reckless = false;
  /// Vehicle names by index, for the report; may be empty.
  std::vector<std::string> vehicle_names;
  /// Called with each round's report once it is over (home again, or failed).
  std::function<void(const MenuRoundReport&)> on_round;

  Stage CurrentStage() const { return stage_; }
  bool Finished() const { return stage_ == Stage::Done; }
  /// Every round reported so far.
  const std::vector<MenuRoundReport>& Rounds() const { return rounds_; }
  /// The round under way as far as it got, for a run stopped from outside.
  MenuRoundReport Unfinished() const;
  /// True when every round was completed, paid and shown in the menu.
  bool AllGood() const;
  /// Whether the run went through the consent scene, and accepted its terms there.
  bool SawConsent() const { return saw_consent_; }
  bool AcceptedTerms() const { return accepted_terms_; }
  double TimeLimit(Stage stage) const;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void Enter(Stage stage);
  /// Ends the round (and the run, unless it went well and rounds remain).
  void EndRound(std::string outcome);
  void Fail(std::string why);
  /// Taps `name` unless a tap went out less than a moment ago; true when it did.
  bool TapNow(std::string_view name);
  /// Closes adverts and the offers that open by themselves; true while one holds the stage up.
  bool ClearTheWay();

  void ReachMainScreen();
  void OpenGarage();
  void SurveyGarage();
  void BuyTractor();
  void LeaveGarage();
  void OpenTrailers();
  void ChooseTrailer();
  void ChooseStart();
  void ChooseDestination();
  void WaitForJob();
  void WaitForDrive();
  void Drive();
  void GoHome();

  /// A two-faced confirm button: taps it while unlocked; while locked asks for the video that
  /// opens it (once a result has come); false once the attempts are used up.
  bool ConfirmOrUnlock(const std::string& button, const std::string& what);
  int CashLabel(std::string_view name) const;
  /// The garage's title as a vehicle index, or -1.
  int ShownTractor() const;
  bool Locked(std::string_view button) const;
  /// The number of the trailer model on show, or -1.
  int ShownTrailer() const;
  std::string VehicleName(int index) const;

  std::unique_ptr<ScreenTouches> touches_;
  Ref<ScriptedDriver> driver_;
  Stage stage_ = Stage::ReachMainScreen;
  double stage_seconds_ = 0.0;
  double since_tap_ = 1e9;
  int attempts_ = 0;
  double since_advert_tap_ = 1e9;
  /// A video asked for to open something: watched to its end, not skipped.
  bool awaiting_reward_ = false;
  /// What the last video asked for should open.
  std::string unlocking_;
  bool picked_start_ = false;
  bool picked_destination_ = false;
  int steps_ = 0;
  bool intro_seen_ = false;
  bool saw_consent_ = false;
  bool accepted_terms_ = false;
  bool skip_pressed_ = false;

  struct Tractor {
    bool locked = false;
    bool current = false;
    int price = 0;
  };
  std::vector<Tractor> garage_;
  int survey_first_ = -1;
  int last_shown_ = -1;
  int buy_target_ = -1;

  MenuRoundReport round_;
  std::vector<MenuRoundReport> rounds_;
};

}  // namespace fm
