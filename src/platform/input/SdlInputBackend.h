#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace fm {

class InputModule;

/// Feeds SDL's events into an InputModule. Only the app includes this: it installs
/// HandleSdlEvent as the window's event listener.
class SdlInputBackend {
 public:
  explicit SdlInputBackend(InputModule& input) : input_(input) {}
  ~SdlInputBackend();
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  /// Starts SDL's game controller and sensor parts and opens the pads and the accelerometer
  /// present now; pads plugged in later open as they arrive. A pad's own accelerometer steers
  /// by tilting the pad. False (logged) when SDL refuses.
  bool OpenDevices();
  void HandleSdlEvent(const SDL_Event& event);

 private:
  void OpenController(int device_index);
  void CountSensors();

  InputModule& input_;
  /// Instance ids of the open pads and sensor (SDL looks the handles up by id).
  std::vector<std::int32_t> controllers_;
  std::int32_t sensor_ = -1;
  /// Pads whose accelerometer is switched on.
  std::vector<std::int32_t> sensor_pads_;
  bool subsystems_ = false;
};

}  // namespace fm
