/*
 * Turns SDL keyboard, mouse, touch, gamepad and accelerometer events into calls on the InputModule
 * it holds by reference. OpenDevices must succeed before pads or sensors deliver anything, while
 * keys, mouse and touch need no such step. Devices are remembered by instance id rather than by
 * handle, and the lists kept while opening pads are what the removal event and the destructor work
 * from. Each change to them ends in CountSensors, which keeps the module's sensor count in step.
 */
#include "platform/input/SdlInputBackend.h"

#include <algorithm>

#include <SDL.h>

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/input/InputModule.h"

namespace fm {

SdlInputBackend::~SdlInputBackend() {
  // Without a successful OpenDevices there is nothing to close and no subsystem start to balance.
  if (!subsystems_) return;
  for (std::int32_t id : controllers_) {
    // The lookup gives null for an id SDL no longer has open. Handles are closed before the
    // subsystems stop, since that invalidates them.
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
  }
  if (sensor_ >= 0) {
    if (SDL_Sensor* sensor = SDL_SensorFromInstanceID(sensor_)) SDL_SensorClose(sensor);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool SdlInputBackend::OpenDevices() {
  if (subsystems_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    Log::Warning("Input: no gamepads or sensors (", SDL_GetError(), ")");
    return false;
  }
  subsystems_ = true;
  // SDL_NumJoysticks counts plain joysticks too; OpenController passes over those that are not
  // game controllers.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  // Stops at the first accelerometer that opens; one that fails to open leaves sensor_ at -1, so
  // the next is tried.
  for (int i = 0; i < SDL_NumSensors() && sensor_ < 0; ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* sensor = SDL_SensorOpen(i)) sensor_ = SDL_SensorGetInstanceID(sensor);
  }
  CountSensors();
  return true;
}

void SdlInputBackend::CountSensors() {
  // With a device accelerometer and two tilting pads the count is 1 + 2 = 3.
  input_.SetMotionSensorCount((sensor_ >= 0 ? 1 : 0) + static_cast<int>(sensor_pads_.size()));
}

void SdlInputBackend::OpenController(int device_index) {
  // Takes a device index, which shifts as devices come and go, so the lasting instance id is read
  // once the pad is open.
  if (!subsystems_ || !SDL_IsGameController(device_index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (pad == nullptr) {
    Log::Warning("Input: cannot open gamepad ", device_index, " (", SDL_GetError(), ")");
    return;
  }
  const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // A pad can arrive twice, from the scan in OpenDevices and from its own added event, but its id
  // is listed once.
  if (std::find(controllers_.begin(), controllers_.end(), id) == controllers_.end()) controllers_.push_back(id);
  // The pad joins sensor_pads_ only if SDL really switched its accelerometer on; otherwise it
  // still works for buttons and sticks.
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
      SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0 &&
      std::find(sensor_pads_.begin(), sensor_pads_.end(), id) == sensor_pads_.end()) {
    sensor_pads_.push_back(id);
  }
  CountSensors();
}

void SdlInputBackend::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped, so a held key counts as one press until its release.
      if (event.key.repeat == 0) input_.InjectKeyCode(event.key.keysym.sym, event.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      input_.InjectButtonCode(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's 16-bit reading is scaled to about -1 to 1: 16384 becomes roughly 0.5.
      input_.InjectAxisCode(event.caxis.axis, static_cast<float>(event.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; for a removed one, below, it is an instance
      // id.
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) SDL_GameControllerClose(pad);
      std::erase(controllers_, event.cdevice.which);
      // A pad pulled out while tipped must not leave the steering turned.
      if (std::erase(sensor_pads_, event.cdevice.which) > 0 && sensor_ < 0) input_.InjectTilt(glm::vec3(0.0f));
      CountSensors();
      input_.ResetGamepad();
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      // Held in front of the player, a pad rolls about its own y axis: its x reading is what a
      // device held sideways reads on its y.
      if (event.csensor.sensor == SDL_SENSOR_ACCEL) {
        // A reading of (1, 2, 3) is passed on as (2, 1, 3).
        input_.InjectTilt({event.csensor.data[1], event.csensor.data[0], event.csensor.data[2]});
      }
      break;
    case SDL_SENSORUPDATE:
      if (event.sensor.which == sensor_) {
        input_.InjectTilt({event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches reach us as finger events; SDL's mouse copies of them would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input_.InjectPointer({.kind = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                            .pointer_id = 0,
                            .position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only as a drag: without the left button held, no Move is sent.
      if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) break;
      input_.InjectPointer({.kind = PointerEvent::Kind::Move,
                            .pointer_id = 0,
                            .position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float steps = event.wheel.preciseY;
      // A flipped wheel reports the opposite sign, so 1.5 steps become -1.5 and both settings
      // scroll alike.
      input_.InjectScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // The reverse of the mouse check above: touches SDL makes up from the mouse were already
      // handled as mouse events.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                      : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                   : PointerEvent::Kind::Move;
      // Finger positions are fractions of the window, 0 to 1, unlike the window coordinates given
      // to InjectPointer.
      input_.InjectTouch(event.tfinger.fingerId, kind, {event.tfinger.x, event.tfinger.y});
      break;
    }
    default:
      break;
  }
}

}  // namespace fm
