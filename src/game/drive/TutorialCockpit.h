#pragma once

namespace fm {

/// What a vehicle driven in the tutorial switches on the tutorial's cockpit instead of the
/// drive's: the engine button, the belt check and the engine speed gauge. The tutorial's
/// controller implements it and hands itself to the vehicle.
class TutorialCockpit {
 public:
  /// The engine is starting (true) or has been killed (false).
  virtual void ShowEngineState(bool running) = 0;
  /// One physics step of the belt check, at the vehicle's speed in km/h.
  virtual void CheckSeatBelt(float speed) = 0;
  virtual void ShowEngineRpm(float rpm, float max_rpm) = 0;

 protected:
  ~TutorialCockpit() = default;
};

}  // namespace fm
