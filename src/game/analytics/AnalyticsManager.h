#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace fm {

class AnalyticsService;

/// The game's one gateway to analytics: starts the service once and sends named events, with
/// every piece of information folded into the name. Nothing is sent (or queued) before the
/// service reports ready.
class AnalyticsManager : public Component {
 public:
  static AnalyticsManager& Instance();

  /// True once the service's start-up check has succeeded.
  bool IsReadyToUse = false;

  void TractorMostPlayedVehicle(int vehiclenumber);
  void TractorMostPlayedTrailer(int trailernumber);
  void TractorMostSelectedLocation(std::string_view locationname);
  void TractorMostPlayedCargo(std::string_view cargoname);
  void DestinationMinimap(std::string_view _name);
  void GameplayTimeAchievement();
  /// Job name and rating joined by "_", cut to 40 characters.
  void CargoJobLikeDislike(std::string_view jobname, std::string_view likeordislike);
  void LogCrashException(std::string_view exception);
  void LogCrashCustomKey(std::string_view crashname, std::string_view crashmessage);

  /// "7" -> "07": numbers in event names have at least two digits.
  static std::string TwoDigits(int number);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Send(const std::string& name);
  AnalyticsService* app_ = nullptr;
};

}  // namespace fm
