/*
 * Acts as an ad network driven by random draws. A load is recorded, has its outcome settled during
 * the call, and is answered through queue_ after the set latency. A show passes DecideShow and
 * then goes to session_, which receives the earned and closed events; a refused show posts a
 * failure event instead. The queue is given Tick, which advances the session and refreshes the
 * banners. Loads, creatives and show failures share one generator, so the order of calls shapes
 * the results. Events for existing adverts and banners are wrapped by Guarded.
 */
#include "platform/ads/SimulatedAdsSdk.h"

#include <utility>

#include "platform/ads/AdErrors.h"
#include "platform/ads/SimulatedBannerView.h"
#include "platform/ads/SimulatedInterstitialAd.h"
#include "platform/ads/SimulatedRewardedAd.h"
#include "platform/core/Log.h"

namespace fm {

namespace {

using Kind = SimulatedAdsRecord::Kind;

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded";
    case Kind::Banner: return "banner";
  }
  return "advert";
}

void CheckUnit(const std::string& unit_id, Kind kind) {
  if (unit_id.empty()) Log::Warning("ads: ", KindName(kind), " load with an empty unit id");
}

}  // namespace

template <class Ad, class Handler>
std::function<void()> SimulatedAdsSdk::Guarded(const std::shared_ptr<Ad>& ad, Handler handler) {
  // The captured pointer keeps the advert alive while the event waits. Its generation is copied
  // now and compared when the event runs: wrapped at 3 and run at 4, the handler is skipped.
  return [ad, generation = ad->generation_, handler = std::move(handler)] {
    if (ad->generation_ == generation) handler(*ad);
  };
}

// Members initialise in the order the header declares them. The settings are clamped first, so the
// generator and seeded_with_ both take the clamped seed, and session_ comes after the queue and
// host it is given.
SimulatedAdsSdk::SimulatedAdsSdk(SimulatedAdsSettings settings)
    : settings_(settings.Clamped()),
      seeded_with_(settings_.seed),
      random_(settings_.seed),
      network_(std::make_shared<SimulatedAdsSdk*>(this)),
      queue_([this](float real_seconds) { return Tick(real_seconds); }),
      session_(queue_, host_) {}

SimulatedAdsSdk::~SimulatedAdsSdk() { *network_ = nullptr; }

void SimulatedAdsSdk::SetRaiseEventsOnMainThread(bool on_main_thread) {
  record_.events_on_main_thread = on_main_thread;
  Resume();
}

void SimulatedAdsSdk::SetMediationConsent(const MediationConsent& consent) {
  record_.consent = consent;
  Resume();
}

void SimulatedAdsSdk::SetRequestConfiguration(const RequestConfiguration& configuration) {
  static constexpr const char* kRatings[] = {"G", "PG", "T", "MA"};
  bool known = false;
  // The match is exact, so "pg" counts as unknown. An unknown rating only causes a warning; the
  // configuration is still recorded.
  for (const char* rating : kRatings) known = known || configuration.max_ad_content_rating == rating;
  if (!known) Log::Warning("ads: unknown content rating \"", configuration.max_ad_content_rating, "\"");
  record_.request_configuration = configuration;
  Resume();
}

void SimulatedAdsSdk::Initialize(std::function<void()> on_complete) {
  ++record_.initialize_calls;
  if (on_complete) queue_.Post(0.0f, std::move(on_complete));
  Resume();
}

void SimulatedAdsSdk::LoadInterstitial(const std::string& unit_id, const AdRequest& /*request*/,
                                       InterstitialLoaded done) {
  CheckUnit(unit_id, Kind::Interstitial);
  record_.loads.push_back({unit_id, Kind::Interstitial});
  // The outcome and the creative are drawn during the call, not when the answer is due, so latency
  // cannot change the sequence of random numbers. A creative is drawn only for a fill.
  const LoadOutcome outcome = DecideLoad(unit_id, Kind::Interstitial);
  AdCreative creative = outcome == LoadOutcome::Fill ? AdCreative::Draw(random_) : AdCreative{};
  Resume();
  // Tested after the record and the draws, so a load without a callback still uses up a forced
  // outcome.
  if (!done) {
    Log::Warning("ads: interstitial load of ", unit_id, " has no callback");
    return;
  }
  queue_.Post(Checked().load_latency_seconds,
              [network = network_, unit_id, outcome, creative = std::move(creative), done = std::move(done)] {
                if (outcome == LoadOutcome::Fill) {
                  done(std::make_shared<SimulatedInterstitialAd>(network, unit_id, creative), std::nullopt);
                } else {
                  done(nullptr, outcome == LoadOutcome::Error ? AdErrors::Network() : AdErrors::NoFill());
                }
              });
}

void SimulatedAdsSdk::LoadRewarded(const std::string& unit_id, const AdRequest& /*request*/, RewardedLoaded done) {
  CheckUnit(unit_id, Kind::Rewarded);
  record_.loads.push_back({unit_id, Kind::Rewarded});
  const LoadOutcome outcome = DecideLoad(unit_id, Kind::Rewarded);
  AdCreative creative = outcome == LoadOutcome::Fill ? AdCreative::Draw(random_) : AdCreative{};
  Resume();
  if (!done) {
    Log::Warning("ads: rewarded load of ", unit_id, " has no callback");
    return;
  }
  // The event carries the shared network pointer and copies of its data, and the advert object is
  // made only when the answer is delivered.
  queue_.Post(Checked().load_latency_seconds,
              [network = network_, unit_id, outcome, creative = std::move(creative), done = std::move(done)] {
                if (outcome == LoadOutcome::Fill) {
                  done(std::make_shared<SimulatedRewardedAd>(network, unit_id, creative), std::nullopt);
                } else {
                  done(nullptr, outcome == LoadOutcome::Error ? AdErrors::Network() : AdErrors::NoFill());
                }
              });
}

std::shared_ptr<BannerView> SimulatedAdsSdk::CreateBanner(const std::string& unit_id, const AdSize& size,
                                                          AdPosition position) {
  auto banner = std::make_shared<SimulatedBannerView>(network_, unit_id, size, position);
  // The list holds weak pointers, so the caller owns the banner. Entries whose banner has gone are
  // cleared here, which keeps the list from growing with each new banner.
  std::erase_if(banners_, [](const std::weak_ptr<SimulatedBannerView>& b) { return b.expired(); });
  banners_.push_back(banner);
  Resume();
  return banner;
}

void SimulatedAdsSdk::LoadBanner(const std::shared_ptr<SimulatedBannerView>& banner) {
  CheckUnit(banner->unit_id_, Kind::Banner);
  record_.loads.push_back({banner->unit_id_, Kind::Banner});
  const LoadOutcome outcome = DecideLoad(banner->unit_id_, Kind::Banner);
  AdCreative creative = outcome == LoadOutcome::Fill ? AdCreative::Draw(random_) : AdCreative{};
  Resume();
  queue_.Post(Checked().load_latency_seconds,
              Guarded(banner, [outcome, creative = std::move(creative)](SimulatedBannerView& view) {
                if (outcome == LoadOutcome::Fill) {
                  // The banner takes its creative before on_loaded runs, so the handler finds it
                  // already filled. The handler is copied first, so it may replace on_loaded while
                  // running.
                  view.Filled(creative);
                  if (auto loaded = view.on_loaded) loaded();
                } else if (auto failed = view.on_failed_to_load) {
                  failed(outcome == LoadOutcome::Error ? AdErrors::Network() : AdErrors::NoFill());
                }
              }));
}

void SimulatedAdsSdk::ShowInterstitial(const std::shared_ptr<SimulatedInterstitialAd>& ad) {
  Resume();
  std::optional<AdError> error = DecideShow(ad->unit_id_, Kind::Interstitial, ad->shown_, ad->destroyed_);
  // Set after DecideShow has read the old value. A failed show uses the advert up too: a second
  // Show gives AlreadyShown.
  if (!ad->destroyed_) ad->shown_ = true;
  AdOverlaySession::Events events;
  events.closed = Guarded(ad, [](SimulatedInterstitialAd& shown) {
    if (auto closed = shown.on_closed) closed();
  });
  if (!error && !session_.Start(AdOverlayKind::Interstitial, ad.get(), ad->creative_,
                                Checked().interstitial_close_delay_seconds, std::move(events))) {
    error = AdErrors::ShowFailed();
    // DecideShow has already appended this show without an error, so that entry is corrected
    // rather than a second one added.
    record_.shows.back().error = error;
  }
  if (!error) return;
  // Posted even with no delay, so the game does not get the failure inside its own call to Show.
  queue_.Post(0.0f, Guarded(ad, [error = *error](SimulatedInterstitialAd& failed_ad) {
                if (auto failed = failed_ad.on_failed_to_show) failed(error);
              }));
}

void SimulatedAdsSdk::ShowRewarded(const std::shared_ptr<SimulatedRewardedAd>& ad, std::function<void()> on_earned) {
  Resume();
  std::optional<AdError> error = DecideShow(ad->unit_id_, Kind::Rewarded, ad->shown_, ad->destroyed_);
  if (!ad->destroyed_) ad->shown_ = true;
  AdOverlaySession::Events events;
  // With no callback the earned event stays empty instead of wrapping an empty function, which
  // would throw when called.
  if (on_earned) {
    events.earned = Guarded(ad, [on_earned = std::move(on_earned)](SimulatedRewardedAd&) { on_earned(); });
  }
  events.closed = Guarded(ad, [](SimulatedRewardedAd& shown) {
    if (auto closed = shown.on_closed) closed();
  });
  if (!error && !session_.Start(AdOverlayKind::Rewarded, ad.get(), ad->creative_, Checked().rewarded_video_seconds,
                                std::move(events))) {
    error = AdErrors::ShowFailed();
    record_.shows.back().error = error;
  }
  if (!error) return;
  queue_.Post(0.0f, Guarded(ad, [error = *error](SimulatedRewardedAd& failed_ad) {
                if (auto failed = failed_ad.on_failed_to_show) failed(error);
              }));
}

std::optional<AdError> SimulatedAdsSdk::DecideShow(const std::string& unit_id, Kind kind, bool shown,
                                                   bool destroyed) {
  std::optional<AdError> error;
  // The first reason that applies wins. A forced failure is used up only by a show that gets past
  // the earlier checks, so showing a destroyed advert leaves it waiting for the next one. The
  // random draw likewise happens only when nothing else has refused the show.
  if (destroyed) {
    error = AdErrors::Destroyed();
  } else if (shown) {
    error = AdErrors::AlreadyShown();
  } else if (session_.Showing() != AdOverlayKind::None) {
    error = AdErrors::AnotherAdShowing();
  } else if (force_show_failure_) {
    force_show_failure_ = false;
    error = AdErrors::ShowFailed();
  } else if (Chance(Checked().show_failure_rate)) {
    error = AdErrors::ShowFailed();
  }
  if (error) Log::Info("ads: ", KindName(kind), " ", unit_id, " not shown: ", error->message);
  record_.shows.push_back({unit_id, kind, error});
  return error;
}

void SimulatedAdsSdk::AdDestroyed(const void* ad) { session_.Abort(ad); }

void SimulatedAdsSdk::ForceNextLoad(const std::string& unit_id, LoadOutcome outcome) {
  forced_loads_[unit_id].push_back(outcome);
}

void SimulatedAdsSdk::ForceNextShowFailure() { force_show_failure_ = true; }

bool SimulatedAdsSdk::CloseShownAd() { return session_.Close(); }

bool SimulatedAdsSdk::WatchToEnd() { return session_.FinishNow(); }

std::vector<SimulatedAdsSdk::BannerOnScreen> SimulatedAdsSdk::BannersOnScreen() const {
  std::vector<BannerOnScreen> on_screen;
  for (const auto& weak : banners_) {
    if (auto banner = weak.lock(); banner && banner->IsOnScreen()) {
      on_screen.push_back({banner->unit_id_, banner->size_, banner->position_});
    }
  }
  return on_screen;
}

const SimulatedAdsSettings& SimulatedAdsSdk::Checked() {
  // Settings() hands out a mutable reference, so values may have changed since the last draw and
  // are clamped again here. The generator restarts only when the seed differs from the one last
  // used; writing the same seed again does not rewind it.
  settings_ = settings_.Clamped();
  if (settings_.seed != seeded_with_) {
    seeded_with_ = settings_.seed;
    random_.Seed(seeded_with_);
  }
  return settings_;
}

SimulatedAdsSdk::LoadOutcome SimulatedAdsSdk::DecideLoad(const std::string& unit_id, Kind kind) {
  // Forced outcomes are taken in the order they were queued, without touching the generator. With
  // Error then Fill queued, the first load fails, the second fills, and the third goes by the
  // rates because the emptied entry is erased.
  if (auto forced = forced_loads_.find(unit_id); forced != forced_loads_.end()) {
    const LoadOutcome outcome = forced->second.front();
    forced->second.pop_front();
    if (forced->second.empty()) forced_loads_.erase(forced);
    return outcome;
  }
  const SimulatedAdsSettings& settings = Checked();
  // Errors are drawn first, so the fill rate covers only the remaining loads. With an error rate
  // of 0.2 and a fill rate of 0.5, about 20% fail, 40% fill and 40% come back unfilled.
  if (Chance(settings.load_error_rate)) return LoadOutcome::Error;
  const float fill_rate = kind == Kind::Banner ? settings.banner_fill_rate : settings.fill_rate;
  return Chance(fill_rate) ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

bool SimulatedAdsSdk::Chance(float rate) {
  // Rates at either end are settled without a draw, so they are certain and do not advance the
  // generator.
  if (rate <= 0.0f) return false;
  if (rate >= 1.0f) return true;
  return random_.Value() < rate;
}

bool SimulatedAdsSdk::Tick(float real_seconds) {
  // The session moves first, so the result reflects its state after this frame: an overlay that
  // ends during Advance asks for no more frames.
  session_.Advance(real_seconds);
  RefreshBanners();
  return session_.Showing() != AdOverlayKind::None;
}

void SimulatedAdsSdk::Resume() {
  // The queue is woken only when an event is waiting or an overlay is up; banners are refreshed
  // either way.
  if (queue_.Waiting() > 0 || session_.Showing() != AdOverlayKind::None) queue_.Wake();
  RefreshBanners();
}

void SimulatedAdsSdk::RefreshBanners() {
  for (const auto& weak : banners_) {
    // Locking keeps the banner alive during its refresh, and entries already released are passed
    // over.
    if (auto banner = weak.lock()) banner->Refresh();
  }
}

}  // namespace fm
