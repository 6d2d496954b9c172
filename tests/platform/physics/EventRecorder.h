/*
 * Keeps a list of the physics events its object receives, for tests to read afterwards. Every
 * handler goes through Note, which stores copies of the other object's name and tag, so entries
 * stay readable after that object is gone.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fm {

/// Writes each trigger and collision event it gets as "enter:Other", "stay:Other", "exit:Other"
/// or "hit:Other".
class EventRecorder final : public Component {
 public:
  // `events` and `other_tags` grow together, so the same index means the same event; `collisions`
  // grows only on hits.
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  std::vector<std::string> other_tags;

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }

 protected:
  void OnTriggerEnter(GameObject& other) override { Note("enter:", other); }
  void OnTriggerStay(GameObject& other) override { Note("stay:", other); }
  void OnTriggerExit(GameObject& other) override { Note("exit:", other); }
  void OnCollisionEnter(const Collision& collision) override {
    collisions.push_back(collision);
    Note("hit:", *collision.other);
  }

 private:
  void Note(const char* kind, GameObject& other) {
    events.push_back(kind + other.Name());
    other_tags.push_back(other.Tag());
  }
};

}  // namespace fm
