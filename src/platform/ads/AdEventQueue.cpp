#include "platform/ads/AdEventQueue.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

namespace {
// Frame times add up in floats; a wait that is over by less than this is over.
constexpr double kTimeSlack = 1e-4;
}  // namespace

AdEventQueue::AdEventQueue(Tick tick) : tick_(std::move(tick)) {}

AdEventQueue::~AdEventQueue() {
  if (auto ticket = ticket_.lock()) ticket->queue = nullptr;
}

void AdEventQueue::Post(float delay, std::function<void()> event) {
  waiting_.push_back({now_ + std::max(0.0f, delay), next_order_++, std::move(event)});
  Wake();
}

void AdEventQueue::Wake() {
  // A posted call that died with its engine never ran: schedule afresh in the current one.
  if (scheduled_ && !ticket_.expired()) return;
  if (Engine::CurrentOrNull() == nullptr) {
    scheduled_ = false;
    return;
  }
  auto ticket = std::make_shared<Ticket>(Ticket{this});
  ticket_ = ticket;
  Schedule(std::move(ticket));
}

void AdEventQueue::Schedule(std::shared_ptr<Ticket> ticket) {
  scheduled_ = true;
  Engine::Current().RunNextFrame([ticket = std::move(ticket)] {
    if (ticket->queue != nullptr) ticket->queue->Pump(*ticket);
  });
}

void AdEventQueue::Pump(const Ticket& ticket) {
  auto current = ticket_.lock();
  if (current.get() != &ticket) return;
  scheduled_ = false;
  now_ += Engine::Current().GetTime().UnscaledDeltaTime();
  const bool keep_pumping = tick_ && tick_(Engine::Current().GetTime().UnscaledDeltaTime());

  // Events posted by the ones delivered now wait for the next frame.
  const std::uint64_t limit = next_order_;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    Event& event = waiting_[i];
    if (event.order < limit && event.due <= now_ + kTimeSlack) {
      delivering_.push_back(std::move(event));
    } else {
      if (kept != i) waiting_[kept] = std::move(event);
      ++kept;
    }
  }
  waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(kept), waiting_.end());
  std::sort(delivering_.begin(), delivering_.end(),
            [](const Event& a, const Event& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  // Pumps never nest, so nothing else touches delivering_ while it runs.
  for (Event& event : delivering_) {
    try {
      event.run();
    } catch (const std::exception& e) {
      Log::Error("ads: an advert callback threw: ", e.what());
    } catch (...) {
      Log::Error("ads: an advert callback threw");
    }
  }
  delivering_.clear();

  if ((!waiting_.empty() || keep_pumping) && !scheduled_) Schedule(std::move(current));
}

}  // namespace fm
