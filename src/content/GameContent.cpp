/*
 * Fills a GameContent from the JSON files of one folder, then hands it to the engine. Load starts
 * from a default-built object and passes each member's present value as the fallback, so the
 * defaults live in the header alone. It reads game.json itself, leaves ads.json to LoadAds, and
 * gives the vehicles, jobs, country and tutorial cards to their own loaders. Register comes after
 * Load, as it passes on the layers, vehicles and country that Load set.
 */
#include "content/GameContent.h"

#include "content/ContentFile.h"
#include "content/scenes/ConsentScene.h"
#include "content/scenes/CountryScene.h"
#include "content/scenes/GalleryScene.h"
#include "content/scenes/GameLoadingScene.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/PlayModeScene.h"
#include "content/scenes/ProvingScene.h"
#include "content/scenes/TutorialScene.h"
#include "content/vehicles/VehicleTemplates.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/RouteMapTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace fm {

std::filesystem::path GameContent::DefaultFolder() { return FURROWMARK_DEFAULT_CONTENT_DIR; }

GameContent GameContent::Load(const std::filesystem::path& folder) {
  GameContent content;
  // The section references below point into this object, so it has to live until the last of them
  // is read. The values themselves are copied out, and nothing in content refers to it after the
  // return.
  ContentFile file(folder / "game.json");
  const nlohmann::json& controller = file.Section("gameController");
  content.starting_cash = file.Int(controller, "gameController", "startingCash", content.starting_cash);
  content.analytics_collector =
      file.String(file.Section("analytics"), "analytics", "collector", content.analytics_collector);
  const nlohmann::json& links = file.Section("links");
  content.links.support_email = file.String(links, "links", "supportEmail", content.links.support_email);
  content.links.store_host = file.String(links, "links", "storeHost", content.links.store_host);
  content.links.package_identifier =
      file.String(links, "links", "packageIdentifier", content.links.package_identifier);
  const nlohmann::json& promo = file.Section("crossPromotion");
  GameContent::CrossPromotion& cp = content.cross_promotion;
  cp.feed_host = file.String(promo, "crossPromotion", "feedHost", cp.feed_host);
  cp.extra_ca_file = file.String(promo, "crossPromotion", "extraCaFile", cp.extra_ca_file);
  // An empty name must stay empty, because joining it to the folder would give a path to the
  // folder itself. With folder "data/content", "extra.pem" becomes "data/content/extra.pem", and
  // an absolute path is left as it is.
  if (!cp.extra_ca_file.empty() && std::filesystem::path(cp.extra_ca_file).is_relative()) {
    cp.extra_ca_file = (folder / cp.extra_ca_file).string();
  }
  cp.stall_timeout_seconds =
      file.Float(promo, "crossPromotion", "stallTimeoutSeconds", static_cast<float>(cp.stall_timeout_seconds));
  // Anything under one second goes back to ten rather than up to one: 0.5 becomes 10, while 1.0
  // stays. Written as a negation, the test would also catch a NaN.
  if (!(cp.stall_timeout_seconds >= 1.0)) cp.stall_timeout_seconds = 10.0;
  cp.store_scheme = file.String(promo, "crossPromotion", "storeScheme", cp.store_scheme);
  const nlohmann::json& layers = file.Section("layers");
  for (auto it = layers.begin(); it != layers.end(); ++it) {
    // The fallback of -1 marks a value that is no usable integer, so it is skipped just like a
    // negative number in the file. Entries are merged into the defaults: "Vehicles" keeps 12
    // unless the file gives it another number.
    const int number = file.Int(layers, "layers", it.key(), -1);
    if (number >= 0) content.layers[it.key()] = number;
  }
  for (const nlohmann::json& text : file.Array("aboutUs")) {
    if (text.is_string()) {
      content.about_us.push_back(text.get<std::string>());
    } else {
      Log::Error("content file ", (folder / "game.json").string(), ": an \"aboutUs\" entry is not a text; left out");
    }
  }
  LoadAds(folder, content.ads);
  content.vehicles = VehicleFigures::Load(folder);
  content.jobs = LoadJobEntries(folder / "jobs.json");
  content.country = CountrySource::Load(folder / "country.json");
  content.tutorial_cards = LoadTutorialCards(folder / "tutorial.json");
  return content;
}

// Works on the caller's settings in place, so whatever ads.json leaves out keeps the value it came
// in with.
void GameContent::LoadAds(const std::filesystem::path& folder, AdsSettings& ads) {
  ContentFile file(folder / "ads.json");
  const nlohmann::json& units = file.Section("units");
  ads.interstitial = file.String(units, "units", "interstitial", ads.interstitial);
  ads.interstitial_special = file.String(units, "units", "interstitialSpecial", ads.interstitial_special);
  ads.rewarded = file.String(units, "units", "rewarded", ads.rewarded);
  ads.rewarded_special = file.String(units, "units", "rewardedSpecial", ads.rewarded_special);
  for (const nlohmann::json& banner : file.Array("banners")) {
    // Without this check a stray number or string in the list would become a slot with an empty id
    // and zeros, since looking up a key in a non-object finds nothing.
    if (!banner.is_object()) continue;
    ads.banners.push_back({file.String(banner, "banners[]", "id", ""), file.Int(banner, "banners[]", "position", 0),
                           file.Int(banner, "banners[]", "size", 0)});
  }
  // These two keys sit at the top level, so the root itself serves as the section, and "ads" is
  // only the name shown in the log.
  const nlohmann::json& top = file.Root();
  ads.privacy_policy_link = file.String(top, "ads", "privacyPolicyLink", ads.privacy_policy_link);
  ads.time_to_activate_offline_play_mode =
      file.Int(top, "ads", "timeToActivateOfflinePlayMode", ads.time_to_activate_offline_play_mode);
  const nlohmann::json& net = file.Section("simulatedNetwork");
  SimulatedAdsSettings& s = ads.network;
  s.fill_rate = file.Float(net, "simulatedNetwork", "fillRate", s.fill_rate);
  s.load_latency_seconds = file.Float(net, "simulatedNetwork", "loadLatencySeconds", s.load_latency_seconds);
  s.load_error_rate = file.Float(net, "simulatedNetwork", "loadErrorRate", s.load_error_rate);
  s.show_failure_rate = file.Float(net, "simulatedNetwork", "showFailureRate", s.show_failure_rate);
  s.interstitial_close_delay_seconds =
      file.Float(net, "simulatedNetwork", "interstitialCloseDelaySeconds", s.interstitial_close_delay_seconds);
  s.rewarded_video_seconds = file.Float(net, "simulatedNetwork", "rewardedVideoSeconds", s.rewarded_video_seconds);
  s.banner_fill_rate = file.Float(net, "simulatedNetwork", "bannerFillRate", s.banner_fill_rate);
  // Read through Int, so a seed above 2147483647 is logged and the default kept.
  s.seed = static_cast<std::uint64_t>(file.Int(net, "simulatedNetwork", "seed", static_cast<int>(s.seed)));
  // Comes last so that it covers every network value read above.
  s = s.Clamped();
}

std::vector<std::string> GameContent::LocationNames() const {
  std::vector<std::string> names;
  // Content that was built without Load has no country, and gives an empty list.
  if (country == nullptr) return names;
  for (const CountryLocation& location : country->Layout().locations) names.push_back(location.name);
  return names;
}

void GameContent::Register(Engine& engine) const {
  // Layer names are defined before the scenes and templates are registered, so they are in place
  // for anything that looks them up.
  for (const auto& [name, number] : layers) Layers::Define(number, name);
  RegisterConsentScene(engine, *this);
  RegisterGalleryScene(engine, *this);
  RegisterProvingScene(engine, *this);
  RegisterEnvironmentTemplates(engine, country);
  RouteMapTemplates::Register(engine, country);
  RegisterCountryScene(engine, *this);
  RegisterVehicleTemplates(engine, vehicles);
  RegisterPlayModeScene(engine, *this);
  RegisterGamePlayScene(engine, *this);
  RegisterGameLoadingScene(engine, *this);
  RegisterTutorialScene(engine, *this);
}

}  // namespace fm
