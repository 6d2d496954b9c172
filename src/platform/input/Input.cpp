/*
 * Passes each static query on to the InputModule that is current at that moment and returns its
 * answer unchanged. Nothing is kept here, so the module may change between two calls. Each query
 * tests for null first and answers false or 0 without a module.
 */
#include "platform/input/Input.h"

#include "platform/input/InputModule.h"

namespace fm {

bool Input::IsHeld(InputAction action) {
  const InputModule* m = InputModule::CurrentOrNull();
  return m != nullptr && m->IsHeld(action);
}

bool Input::WasPressed(InputAction action) {
  const InputModule* m = InputModule::CurrentOrNull();
  return m != nullptr && m->WasPressed(action);
}

bool Input::WasReleased(InputAction action) {
  const InputModule* m = InputModule::CurrentOrNull();
  return m != nullptr && m->WasReleased(action);
}

float Input::Value(InputAction action) {
  const InputModule* m = InputModule::CurrentOrNull();
  return m != nullptr ? m->Value(action) : 0.0f;
}

float Input::Tilt() {
  const InputModule* m = InputModule::CurrentOrNull();
  return m != nullptr ? m->TiltValue() : 0.0f;
}

bool Input::HasMotionSensor() {
  const InputModule* m = InputModule::CurrentOrNull();
  return m != nullptr && m->HasMotionSensor();
}

}  // namespace fm
