/*
 * Turns the lifecycle hooks of a component into lines of text in a journal owned by the test, so
 * that the order of hooks across several components can be compared as one list.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fm {

/// Writes "<label>.<hook>" into a shared journal for every hook the engine calls.
class RecordingComponent : public Component {
 public:
  RecordingComponent(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}

  // Clearing this silences the three repeating hooks, so a journal over many frames holds just the
  // one-off ones.
  bool record_frames = true;

 protected:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override {
    if (record_frames) Note("frame");
  }
  void OnPhysicsStep() override {
    if (record_frames) Note("step");
  }
  void OnLateFrame() override {
    if (record_frames) Note("late");
  }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  // Held by reference: the journal must outlive the component and any hook still to come.
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace fm
