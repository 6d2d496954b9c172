#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace fm {

class Engine;
class GameObject;

/// Touches the interface as a finger would: a press and release at the centre of a named,
/// shown object, or a press held there until let go, each held control by its own finger. The
/// events go through the input module, so they meet the same hit test as a player's.
class ScreenTouches {
 public:
  /// The held controls, each with its finger.
  enum class Control { Gas, Brake, Left, Right };

  explicit ScreenTouches(Engine& engine) : engine_(engine) {}

  /// The first shown object of that name (a path with '/' is looked up as Engine::Find does),
  /// or null.
  GameObject* Shown(std::string_view name) const;
  bool IsShown(std::string_view name) const { return Shown(name) != nullptr; }
  /// A tap on the object; false (nothing sent) when it is not shown or not on the interface.
  bool Tap(std::string_view name);
  /// Holds or lets go of a control on the object of that name; holding again does nothing, and a
  /// control whose object has gone is let go where it was held.
  void Hold(Control control, std::string_view name, bool held);
  void ReleaseAll();
  bool IsHeld(Control control) const { return held_[Index(control)].down; }
  /// The plain text of the first shown label of that name; empty when there is none.
  std::string Read(std::string_view name) const;

 private:
  struct Finger {
    bool down = false;
    glm::vec2 at{0.0f};
  };
  static std::size_t Index(Control c) { return static_cast<std::size_t>(c); }
  /// The window-pixel centre of a shown interface object.
  bool CentreOf(std::string_view name, glm::vec2& centre) const;
  void Send(int kind, std::int64_t finger, glm::vec2 at);

  /// Fingers well away from the ids the devices hand out.
  static constexpr std::int64_t kFirstFinger = 900;
  static constexpr std::int64_t kTapFinger = 899;

  Engine& engine_;
  std::array<Finger, 4> held_{};
};

}  // namespace fm
