#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TimelineTracks.h"

namespace fm {

/// A scripted sequence on a clock: keyframed moves, colour fades, objects shown and hidden at set
/// times (a camera cut is one shown and one hidden) and one call at its end. It advances in the
/// frame hook; objects it drives that are destroyed meanwhile are passed over.
class Timeline final : public Component {
 public:
  /// Whether SkipToEnd runs the end call.
  enum class EndCall { Run, Skip };

  /// Plays on unscaled time, so it runs on while the game is paused.
  bool real_time = false;
  /// Restarts whenever the component becomes enabled and active (its object is shown).
  bool play_on_enable = true;

  void AddTrack(TransformTrack track);
  void AddTrack(ColorTrack track);
  /// Shows or hides `object` once the playhead reaches `time`. Events at one time run in the
  /// order they were added; those at 0 run as the timeline starts, before any frame draws.
  void ShowAt(float time, GameObject& object);
  void HideAt(float time, GameObject& object);
  /// From `time` on `to` is shown in place of `from` (a camera switch).
  void CutAt(float time, GameObject& from, GameObject& to);
  /// Called once each time a play reaches the end.
  void OnEnd(std::function<void()> call) { on_end_ = std::move(call); }
  /// The timeline lasts at least this long, even when its last key or event comes earlier.
  void SetMinimumDuration(float seconds);

  /// Seconds from the start to the last key or event, or the minimum duration if longer.
  float Duration() const;
  /// The playhead, 0 .. Duration().
  double CurrentTime() const { return time_; }
  bool IsPlaying() const { return playing_; }
  bool HasEnded() const { return ended_; }

  /// Plays on from the playhead; from the start again once it has ended.
  void Play();
  /// Halts at the playhead; what it drives keeps its present pose and shown state.
  void Stop();
  /// Back to the start with every event due again, playing.
  void Restart();
  /// Jumps to the end: the remaining events run in order, the tracks take their last values and
  /// the timeline stops. The end call runs only when asked for, and never twice for one play.
  void SkipToEnd(EndCall end_call);

 protected:
  void OnEnabled() override;
  void OnFrame() override;

 private:
  struct Activation {
    float time = 0.0f;
    Ref<GameObject> target;
    bool active = true;
    bool done = false;
  };

  void AddActivation(float time, GameObject& object, bool active);
  /// Runs the events due by the playhead and sets every track to it.
  void ApplyPlayhead();
  void Finish(bool run_end_call);

  std::vector<TransformTrack> transform_tracks_;
  std::vector<ColorTrack> color_tracks_;
  std::vector<Activation> activations_;  // in time order, equal times in the order added
  std::function<void()> on_end_;
  float last_time_ = 0.0f;
  float minimum_duration_ = 0.0f;
  double time_ = 0.0;
  bool playing_ = false;
  bool ended_ = false;
};

}  // namespace fm
