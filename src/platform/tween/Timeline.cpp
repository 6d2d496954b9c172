/*
 * Runs a sequence of show and hide events and keyframed tracks from one playhead. OnFrame advances
 * the playhead, ApplyPlayhead brings the driven objects to it, and Finish handles the end for both
 * normal play and SkipToEnd. Each event carries a done flag so that it fires once per play, and
 * Restart clears those flags. Tracks keep no such state and are sampled afresh each time.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {
namespace {

// Frame times summed in floating point miss a key's time by a hair (60 frames of 1/60 s come to
// 0.99999...); an event or end that close is due.
constexpr double kDueSlack = 1e-6;

bool Due(double at, double playhead) { return at <= playhead + kDueSlack; }

}  // namespace

void Timeline::AddTrack(TransformTrack track) {
  if (!track.target) {
    Log::Warning("timeline ", Owner().Path(), ": transform track without a target ignored");
    return;
  }
  // Must come before the empty check and back(): it can drop keys, and only after sorting is the
  // last key the latest one.
  PrepareKeys(track.keys, "transform");
  if (track.keys.empty()) {
    Log::Warning("timeline ", Owner().Path(), ": transform track of ", track.target->Path(), " has no keys");
    return;
  }
  last_time_ = std::max(last_time_, track.keys.back().time);
  transform_tracks_.push_back(std::move(track));
}

void Timeline::AddTrack(ColorTrack track) {
  if (!track.set) {
    Log::Warning("timeline ", Owner().Path(), ": colour track without a setter ignored");
    return;
  }
  PrepareKeys(track.keys, "colour");
  if (track.keys.empty()) {
    Log::Warning("timeline ", Owner().Path(), ": colour track without keys ignored");
    return;
  }
  last_time_ = std::max(last_time_, track.keys.back().time);
  color_tracks_.push_back(std::move(track));
}

void Timeline::ShowAt(float time, GameObject& object) { AddActivation(time, object, true); }

void Timeline::HideAt(float time, GameObject& object) { AddActivation(time, object, false); }

void Timeline::CutAt(float time, GameObject& from, GameObject& to) {
  // Events at one time keep the order they were added, so `from` is hidden before `to` is shown.
  AddActivation(time, from, false);
  AddActivation(time, to, true);
}

void Timeline::AddActivation(float time, GameObject& object, bool active) {
  if (std::isnan(time) || time < 0.0f) {
    Log::Warning("timeline ", Owner().Path(), ": ", active ? "show" : "hide", " of ", object.Path(), " at ", time,
                 " s moved to the start");
    time = 0.0f;
  }
  // upper_bound lands after entries of equal time, which keeps the order of adding. ApplyPlayhead
  // relies on the list being sorted.
  const auto after = std::upper_bound(activations_.begin(), activations_.end(), time,
                                      [](float t, const Activation& a) { return t < a.time; });
  activations_.insert(after, Activation{time, Ref<GameObject>(object), active, false});
  last_time_ = std::max(last_time_, time);
}

void Timeline::SetMinimumDuration(float seconds) {
  // The negated comparison also rejects NaN, which would fail a plain `seconds < 0` test.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    Log::Warning("timeline ", Owner().Path(), ": duration ", seconds, " ignored");
    return;
  }
  minimum_duration_ = seconds;
}

float Timeline::Duration() const { return std::max(last_time_, minimum_duration_); }

void Timeline::Play() {
  if (ended_) {
    Restart();
    return;
  }
  playing_ = true;
  // Applied at once, so events at time 0 do not wait for the next frame.
  ApplyPlayhead();
}

void Timeline::Stop() { playing_ = false; }

void Timeline::Restart() {
  time_ = 0.0;
  ended_ = false;
  playing_ = true;
  // Only the flags are reset: an object shown or hidden by the last play stays so until an event
  // changes it again.
  for (Activation& a : activations_) a.done = false;
  ApplyPlayhead();
}

void Timeline::SkipToEnd(EndCall end_call) {
  // Once the end has been reached, by play or by an earlier skip, this does nothing, so the end
  // call cannot run twice.
  if (ended_) return;
  Finish(end_call == EndCall::Run);
}

void Timeline::OnEnabled() {
  if (play_on_enable) Restart();
}

void Timeline::OnFrame() {
  if (!playing_) return;
  const Time& clock = GetEngine().GetTime();
  time_ += real_time ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  if (Due(Duration(), time_)) {
    Finish(true);
  } else {
    ApplyPlayhead();
  }
}

void Timeline::Finish(bool run_end_call) {
  // A long frame can carry the playhead past the end, and the slack can end play just short of it.
  // Setting it to the exact duration gives the tracks their last values and keeps CurrentTime in
  // range.
  time_ = Duration();
  ApplyPlayhead();
  playing_ = false;
  ended_ = true;
  if (!run_end_call || !on_end_) return;
  // Last, and on a copy: the call may restart the timeline, give it a new end call or destroy it.
  const std::function<void()> call = on_end_;
  call();
}

void Timeline::ApplyPlayhead() {
  // By index: a shown object's hooks may add events to this timeline.
  for (std::size_t i = 0; i < activations_.size(); ++i) {
    Activation& a = activations_[i];
    // The list is in time order, so nothing after the first event not yet due can be due.
    if (!Due(a.time, time_)) break;
    if (a.done) continue;
    // Set before SetActive, whose hooks may insert an event and shift this entry to the next
    // index. The loop then meets it again and skips it by its flag; `a` must not be used after
    // that call.
    a.done = true;
    if (GameObject* target = a.target.Get()) target->SetActive(a.active);
  }
  for (const TransformTrack& track : transform_tracks_) {
    GameObject* target = track.target.Get();
    if (target == nullptr) continue;
    const TransformSample pose = Sample(track.keys, time_);
    Transform& transform = target->GetTransform();
    if (track.drives_position) transform.SetLocalPosition(pose.position);
    if (track.drives_rotation) transform.SetLocalEulerAngles(pose.euler_degrees);
    if (track.drives_scale) transform.SetLocalScale(pose.scale);
  }
  for (const ColorTrack& track : color_tracks_) {
    // Tells a track that never had an owner, which always runs, from one whose owner is gone,
    // which is skipped.
    const bool owned = !(track.owner == Ref<GameObject>());
    if (owned && !track.owner) continue;
    track.set(Sample(track.keys, time_));
  }
}

}  // namespace fm
