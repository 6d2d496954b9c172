/*
 * Draws the full-screen advert and keeps its countdown, progress bar and close button in step with
 * the clock it is given. Build creates the whole tree under one root and keeps references to the
 * parts that change; Update writes to those parts, and Remove drops them all. An interstitial
 * swaps its countdown for a close button at the end, while a rewarded advert shows a skip button
 * from the start and fills a bar. Update must follow Build, which leaves the countdown text empty.
 */
#include "platform/ads/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/ads/AdUiParts.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.88f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kSoftWhite{1.0f, 1.0f, 1.0f, 0.8f};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kCloseColor{0.15f, 0.15f, 0.15f, 0.95f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

}  // namespace

void AdOverlayView::Build(GameObject& layer, AdOverlayKind kind, const AdCreative& creative, std::function<void()> on_close) {
  // Takes down an earlier screen first, so building again never stacks two.
  Remove();
  kind_ = kind;
  // No real state equals -1, so the first Update always writes the texts.
  shown_seconds_ = -1;
  shown_finished_ = -1;
  const bool rewarded = kind == AdOverlayKind::Rewarded;

  GameObject& screen = AdUiParts::Fill(layer, rewarded ? "AdRewardedScreen" : "AdInterstitialScreen");
  AdUiParts::Panel(screen, kDim);
  root_ = screen;

  GameObject& card = AdUiParts::Element(screen, "AdCard", kCentre, kCentre, kCentre, {0, 0}, {720, 420});
  AdUiParts::Panel(card, creative.color);
  AdUiParts::Label(AdUiParts::Element(card, "AdBadge", kTop, kTop, kTop, {0, -16}, {400, 36}), "ADVERTISEMENT", 22,
                   kSoftWhite);
  AdUiParts::Label(AdUiParts::Element(card, "AdProduct", kCentre, kCentre, kCentre, {0, 30}, {680, 80}),
                   creative.product, 44, kWhite, true);
  AdUiParts::Label(AdUiParts::Element(card, "AdAdvertiser", kCentre, kCentre, kCentre, {0, -36}, {680, 40}),
                   "by " + creative.advertiser, 24, kSoftWhite);

  if (rewarded) {
    GameObject& track = AdUiParts::Element(card, "AdProgress", kBottom, kBottom, kBottom, {0, 70}, {600, 18});
    AdUiParts::Panel(track, kTrack);
    Image& bar = AdUiParts::Panel(AdUiParts::Fill(track, "AdProgressBar"), kWhite);
    bar.fill_amount = 0.0f;
    // Stays unset for an interstitial, which makes Update skip the bar.
    progress_ = bar;
    countdown_object_ = AdUiParts::Element(card, "AdRewardCountdown", kBottom, kBottom, kBottom, {0, 20}, {600, 40});
  } else {
    // Sits in the same corner as the close button below, so only one of the two may be active at a
    // time.
    countdown_object_ = AdUiParts::Element(screen, "AdCloseCountdown", kTopRight, kTopRight, kTopRight, {-24, -24},
                                           {220, 56});
  }
  countdown_ = AdUiParts::Label(*countdown_object_.Get(), "", 26, kWhite);

  GameObject& close = AdUiParts::Element(screen, "AdClose", kTopRight, kTopRight, kTopRight, {-24, -24}, {160, 56});
  Button& button = AdUiParts::LabelledButton(close, rewarded ? "Skip" : "Close", 26, kCloseColor);
  button.AddClickListener(std::move(on_close));
  close_ = close;
  // Kept so that Update can turn "Skip" into "Close" once the reward is earned.
  close_label_ = close.GetComponentInChildren<Text>(true);
  // An interstitial cannot be closed from the screen until Update sees it finished.
  if (!rewarded) close.SetActive(false);
}

void AdOverlayView::Update(float elapsed, float length, bool finished) {
  Text* countdown = countdown_.Get();
  // No countdown means nothing is built or the screen was taken away, so there is nothing to write
  // to.
  if (countdown == nullptr) return;
  // Runs before the early return below, so the bar moves smoothly between whole seconds. A zero
  // length shows a full bar instead of dividing by zero.
  if (Image* bar = progress_.Get()) bar->fill_amount = length > 0.0f ? std::clamp(elapsed / length, 0.0f, 1.0f) : 1.0f;
  // Rounded up and held at 1 until finished: with a length of 5, elapsed 0 shows 5 and elapsed 4.2
  // shows 1. Zero therefore appears only as the finished state.
  const int seconds = finished ? 0 : std::max(1, static_cast<int>(std::ceil(length - elapsed)));
  // The texts and active flags are touched only when the shown second or the finished state
  // changes, not on each frame.
  if (seconds == shown_seconds_ && static_cast<int>(finished) == shown_finished_) return;
  shown_seconds_ = seconds;
  shown_finished_ = finished ? 1 : 0;

  if (kind_ == AdOverlayKind::Interstitial) {
    // Both are set from the same flag, so the countdown and the button never overlap.
    countdown_object_->SetActive(!finished);
    if (!finished) countdown->SetText("Close in " + std::to_string(seconds));
    close_->SetActive(finished);
    return;
  }
  countdown->SetText(finished ? std::string("Reward earned") : "Reward in " + std::to_string(seconds) + " s");
  if (Text* label = close_label_.Get()) label->SetText(finished ? "Close" : "Skip");
}

void AdOverlayView::Remove() {
  // Hidden at once so it stops taking presses; destroyed at the end of the frame because the
  // close button's own click may be what removes it.
  if (GameObject* root = root_.Get()) {
    root->SetActive(false);
    root->GetEngine().Destroy(*root);
  }
  // Cleared now because the old objects last until the end of the frame; a Build in the same frame
  // can then fill in new ones, and an Update before that returns early.
  root_ = {};
  close_ = {};
  close_label_ = {};
  countdown_object_ = {};
  countdown_ = {};
  progress_ = {};
}

}  // namespace fm
