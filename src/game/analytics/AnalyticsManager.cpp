/*
 * Turns game events into event names and passes them to the analytics service once its dependency
 * check has reported it available. The first frame starts that check, and its callback stores the
 * service pointer and raises the ready flag. Until then events, exceptions and custom keys are
 * dropped. The event methods share one sending step, while the two crash methods make the same
 * readiness test themselves.
 */
#include "game/analytics/AnalyticsManager.h"

#include <cstdio>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace fm {

namespace {
constexpr std::size_t kRatingNameLimit = 40;
}

AnalyticsManager& AnalyticsManager::Instance() { return Singleton<AnalyticsManager>::Instance(); }

void AnalyticsManager::OnCreated() { Singleton<AnalyticsManager>::Claim(*this); }

void AnalyticsManager::OnFirstFrame() {
  // The answer may come after this component has gone; the callback then finds null and touches
  // nothing.
  Ref<AnalyticsManager> self(this);
  Analytics::Service().CheckDependencies([self](AnalyticsService::Status status) {
    AnalyticsManager* manager = self.Get();
    if (manager == nullptr) return;
    if (status != AnalyticsService::Status::Available) {
      manager->IsReadyToUse = false;
      return;
    }
    manager->app_ = &Analytics::Service();
    manager->app_->SetCollectionEnabled(true);
    manager->app_->SetReportUncaughtAsFatal(true);
    // Raised last, so a ready manager already has its service pointer and has switched collection
    // on.
    manager->IsReadyToUse = true;
  });
}

std::string AnalyticsManager::TwoDigits(int number) {
  char text[16];
  // Pads but never cuts: 7 gives "07" and 123 gives "123". A 32-bit int needs at most 11
  // characters and the terminator, which fits.
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

void AnalyticsManager::Send(const std::string& name) {
  if (IsReadyToUse && app_ != nullptr) app_->LogEvent(name);
}

void AnalyticsManager::TractorMostPlayedVehicle(int vehiclenumber) {
  Send("most_played_vehicle_" + TwoDigits(vehiclenumber));
}

void AnalyticsManager::TractorMostPlayedTrailer(int trailernumber) {
  Send("most_played_trailer_" + TwoDigits(trailernumber));
}

void AnalyticsManager::TractorMostSelectedLocation(std::string_view locationname) {
  Send("most_selected_location_" + std::string(locationname));
}

void AnalyticsManager::TractorMostPlayedCargo(std::string_view cargoname) {
  Send("most_played_cargo_" + std::string(cargoname));
}

void AnalyticsManager::DestinationMinimap(std::string_view _name) {
  Send("onTrailerAttached_CrashCheck" + std::string(_name));
}

void AnalyticsManager::GameplayTimeAchievement() { Send("gameplay_time_achievement"); }

void AnalyticsManager::CargoJobLikeDislike(std::string_view jobname, std::string_view likeordislike) {
  std::string name = std::string(jobname) + "_" + std::string(likeordislike);
  // The size test matters because resize would pad a shorter name with null characters. The cut
  // falls on the end: a 30-character job name and the "_" leave 9 bytes for the rating.
  if (name.size() > kRatingNameLimit) name.resize(kRatingNameLimit);
  Send(name);
}

void AnalyticsManager::LogCrashException(std::string_view exception) {
  if (IsReadyToUse && app_ != nullptr) app_->RecordException(exception);
}

void AnalyticsManager::LogCrashCustomKey(std::string_view crashname, std::string_view crashmessage) {
  if (IsReadyToUse && app_ != nullptr) app_->SetCustomKey(crashname, crashmessage);
}

}  // namespace fm
