/*
 * Draws one simulated banner as a strip under the network's banner layer. Show, Hide and an
 * arriving advert change the state and then call Refresh, which builds the strip or removes it;
 * Destroy removes it directly. The network is reached through a shared pointer to a pointer that
 * reads null once the network has shut down, so it is checked before each use.
 */
#include "platform/ads/SimulatedBannerView.h"

#include <algorithm>
#include <utility>

#include "platform/ads/AdBannerPlacement.h"
#include "platform/ads/AdUiParts.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace fm {

namespace {
constexpr glm::vec4 kBadgeColor{0.98f, 0.80f, 0.20f, 1.0f};
constexpr glm::vec4 kBadgeText{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
}  // namespace

SimulatedBannerView::SimulatedBannerView(std::shared_ptr<SimulatedAdsSdk*> network, std::string unit_id,
                                         const AdSize& size, AdPosition position)
    : network_(std::move(network)),
      unit_id_(std::move(unit_id)),
      size_(AdBannerPlacement::Checked(size)),
      position_(position) {}

// The strip belongs to the layer, not to this object, so it would stay on screen if it were not
// removed here.
SimulatedBannerView::~SimulatedBannerView() { RemoveStrip(); }

void SimulatedBannerView::LoadAd(const AdRequest& /*request*/) {
  SimulatedAdsSdk* sdk = *network_;
  if (destroyed_ || sdk == nullptr) {
    Log::Warning("ads: banner ", unit_id_, " load ignored (", destroyed_ ? "destroyed" : "network shut down", ")");
    return;
  }
  sdk->LoadBanner(shared_from_this());
}

void SimulatedBannerView::Show() {
  if (destroyed_) {
    Log::Warning("ads: banner ", unit_id_, " shown after Destroy");
    return;
  }
  // Remembered even when no advert has arrived yet; Filled calls Refresh again and the strip goes
  // up then.
  shown_ = true;
  Refresh();
}

void SimulatedBannerView::Hide() {
  shown_ = false;
  Refresh();
}

void SimulatedBannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  shown_ = false;
  ++generation_;
  RemoveStrip();
}

void SimulatedBannerView::Filled(const AdCreative& creative) {
  creative_ = creative;
  // Refresh keeps a strip that is already up, so without this the previous advert would stay
  // visible.
  RemoveStrip();
  Refresh();
}

void SimulatedBannerView::Refresh() {
  const bool wanted = shown_ && creative_.has_value() && !destroyed_;
  if (!wanted) {
    RemoveStrip();
    return;
  }
  if (strip_) return;
  SimulatedAdsSdk* sdk = *network_;
  GameObject* layer = sdk != nullptr ? sdk->BannerLayer() : nullptr;
  if (layer != nullptr) BuildStrip(*layer);
}

// Needs creative_ to hold an advert, since it is dereferenced without a test; Refresh checks that
// first.
void SimulatedBannerView::BuildStrip(GameObject& layer) {
  GameObject& strip = layer.CreateChild("AdBanner");
  const glm::vec2 canvas_size = UiModule::Current() != nullptr
                                    ? glm::vec2(UiModule::Current()->WindowSize())
                                    : Canvas::kReferenceSize;
  AdBannerPlacement::Apply(strip.AddComponent<RectTransform>(), size_, position_, canvas_size);
  AdUiParts::Panel(strip, creative_->color);
  // Held weakly, because a strong pointer inside the strip could keep the banner alive for as long
  // as the strip exists.
  strip.AddComponent<Button>().AddClickListener([weak = weak_from_this()] {
    auto banner = weak.lock();
    SimulatedAdsSdk* sdk = banner ? *banner->network_ : nullptr;
    if (sdk == nullptr || banner->destroyed_) return;
    // The generation is taken at the click and compared when the posted task runs. A Destroy in
    // between moves it from 0 to 1, and the click is dropped.
    sdk->Post(0.0f, [banner, generation = banner->generation_] {
      if (banner->generation_ != generation) return;
      // Calls a copy, so a handler that replaces on_clicked does not destroy itself while it runs.
      if (auto clicked = banner->on_clicked) clicked();
    });
  });

  const float height = strip.GetComponent<RectTransform>()->size_delta.y;
  // A strip 50 high gets text of size 20. The limits take over below a height of 25 and above 70.
  const float text_size = std::clamp(height * 0.4f, 10.0f, 28.0f);
  const glm::vec2 left{0.0f, 0.5f};
  GameObject& badge = AdUiParts::Element(strip, "AdBannerBadge", left, left, left, {6, 0},
                                         {text_size * 1.8f, text_size * 1.3f});
  AdUiParts::Panel(badge, kBadgeColor).raycast_target = false;
  AdUiParts::Label(AdUiParts::Fill(badge, "AdBannerBadgeLabel"), "Ad", text_size * 0.8f, kBadgeText, true);
  GameObject& name = AdUiParts::Fill(strip, "AdBannerName");
  name.GetComponent<RectTransform>()->size_delta = {-(text_size * 4.0f), 0.0f};
  AdUiParts::Label(name, creative_->product, text_size, kWhite, true);
  strip_ = strip;
}

void SimulatedBannerView::RemoveStrip() {
  // Deferred: the strip's own click may be what leads here.
  if (GameObject* strip = strip_.Get()) {
    // Hides the strip at once, since the object itself lives on until the deferred destruction.
    strip->SetActive(false);
    strip->GetEngine().Destroy(*strip);
  }
  // Cleared now, so Refresh can build a new strip while the old one still awaits destruction.
  strip_ = {};
}

}  // namespace fm
