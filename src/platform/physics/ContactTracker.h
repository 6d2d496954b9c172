#pragma once

#include <cstdint>
#include <vector>

class btDispatcher;

namespace fm {

class Collider;
class Component;
class Engine;
class GameObject;

/// Turns the step's contact manifolds into trigger enter / stay / exit and collision enter
/// events, held until the engine asks for them (no game code runs inside Bullet).
class ContactTracker {
 public:
  explicit ContactTracker(Engine& engine) : engine_(engine) {}

  /// After a step: compares the touching pairs with the previous step's.
  void Collect(btDispatcher& dispatcher);
  void Dispatch();
  /// A collider leaves the world: its trigger pairs exit now, its queued events are dropped.
  void Forget(const Collider& collider);

 private:
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t id_a = 0;
    std::uint64_t id_b = 0;
    bool trigger = false;
    int contacts = 0;
    float nearest = 0.0f;
  };
  struct Event {
    Kind kind;
    Collider* a;
    Collider* b;
    int contacts;
    float speed;
  };

  void Send(const Event& event);
  void SendSide(Kind kind, Collider& self, Collider& other, int contacts, float speed);
  void SendTo(GameObject& object, Kind kind, GameObject& other, int contacts, float speed);

  Engine& engine_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Event> events_;
  std::vector<Event> sending_;
  std::vector<std::pair<Component*, std::uint64_t>> targets_;
};

}  // namespace fm
