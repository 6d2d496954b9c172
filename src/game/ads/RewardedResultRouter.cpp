/*
 * Maps the reward type of a finished advert to a component operation and passes the outcome on.
 * Targets register a callback under "Class.operation"; Route turns the reward type into the same
 * kind of key through the fixed table, then calls what is stored there. Table and registrations
 * are tied together by text alone, so renaming a class or operation means changing both sides.
 */
#include "game/ads/RewardedResultRouter.h"

#include <array>
#include <map>

namespace fm {

namespace {

struct RouteRow {
  const char* reward_type;
  const char* target_class;
  const char* operation;
};

// Compared in this order; the first equal one is taken.
constexpr std::array<RouteRow, 8> kRoutes = {{
    {"MainFreeCash", "GamePlayUIController", "FreeGoldRewardedOrNot"},
    {"UnlockTrailer", "GamePlayUIController", "TrailerUnlockedOrNot"},
    {"UnlockLocation", "GamePlayUIController", "LocationUnlockedOrNot"},
    {"UnlockCargoItem", "PlayController", "UnlockCargoItemOrNot"},
    {"PlayFreeCash", "PlayController", "FreeGoldRewardedOrNot"},
    {"Eagle", "EagleManager", "EagleRewardedOrNotCo"},
    {"RemoveAds", "RemoveAdsWithAdManager", "RemoveAds_AdResult"},
    {"UnlockAllVehicles", "UnlockAllVehiclesWithAdManager", "UnlockAllVehicles_AdResult"},
}};

// A function-local static is built on first use, so registration does not depend on the order in
// which globals are initialised.
std::map<std::string, std::function<bool(Engine&, bool)>, std::less<>>& Targets() {
  static std::map<std::string, std::function<bool(Engine&, bool)>, std::less<>> targets;
  return targets;
}

const RouteRow* Find(std::string_view reward_type) {
  for (const RouteRow& route : kRoutes) {
    if (reward_type == route.reward_type) return &route;
  }
  return nullptr;
}

}  // namespace

void RewardedResultRouter::Register(const std::string& target_class, std::string_view operation, Deliver deliver) {
  // Assignment replaces an earlier entry, so a component that registers again after a scene load
  // still leaves one callback per key.
  Targets()[target_class + "." + std::string(operation)] = std::move(deliver);
}

// "Eagle" gives "EagleManager.EagleRewardedOrNotCo". The class part is needed because two rows
// share the operation "FreeGoldRewardedOrNot".
std::string RewardedResultRouter::RouteOf(std::string_view reward_type) {
  const RouteRow* route = Find(reward_type);
  return route ? std::string(route->target_class) + "." + route->operation : std::string();
}

bool RewardedResultRouter::Route(std::string_view reward_type, bool result) {
  const std::string key = RouteOf(reward_type);
  if (key.empty()) return false;
  auto it = Targets().find(key);
  Engine* engine = Engine::CurrentOrNull();
  if (it == Targets().end() || engine == nullptr) return false;
  return it->second(*engine, result);
}

}  // namespace fm
