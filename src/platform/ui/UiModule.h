#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/UiPointerRouter.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace fm {

class Button;
class Engine;
class GameObject;

/// The retained interface of one engine: each frame's Layout() places every shown canvas for
/// the window size, hands the frame's pointer events to the elements under them and refills the
/// overlay draw list. It adds itself to the engine's modules on construction (add the tween
/// module before it) and leaves on destruction. No GPU is involved, so it runs headless alike.
class UiModule final : public EngineModule {
 public:
  explicit UiModule(Engine& engine, glm::ivec2 window_size = {1280, 720});
  ~UiModule() override;
  UiModule(const UiModule&) = delete;
  UiModule& operator=(const UiModule&) = delete;

  /// The module of the running engine, or null (components then wait to be listed).
  static UiModule* Current();

  void SetWindowSize(glm::ivec2 window_size);
  glm::ivec2 WindowSize() const { return window_size_; }
  /// The events to consume each frame (cleared after use); null consumes none.
  void SetPointerEvents(PointerEvents* events) { events_ = events; }
  /// What the renderer draws over the scene, as of the last layout. Nothing is painted until
  /// someone first asks for it (a headless run never does); from then on each layout paints it.
  const OverlayDrawList& DrawList();

  void Layout() override;
  /// Places every element now, without events or drawing.
  void LayoutNow();
  /// Sends one pointer event through the hit test now.
  PointerOutcome HandlePointer(const PointerEvent& event);
  /// The object a press at this window point lands on (a graphic that takes presses), or null.
  GameObject* ObjectAt(glm::vec2 window_point);

  /// Presses and releases at the centre of a button found by name or path, through the real hit
  /// test; true when that button received the click.
  bool Press(std::string_view name_or_path);
  /// A held press on a button (a pedal); true when that button received it.
  bool PointerDown(std::string_view name_or_path);
  /// Releases the press PointerDown made on that button; true when it heard the release.
  bool PointerUp(std::string_view name_or_path);
  /// The plain string of a Text, mark-up stripped; empty (logged) when there is none.
  std::string ReadText(std::string_view name_or_path);
  /// An element's rect in window pixels; empty (logged) when there is none.
  UiRect WindowRectOf(std::string_view name_or_path);

  UiTree& Tree() { return tree_; }
  const UiTree& Tree() const { return tree_; }

 private:
  Button* FindButton(std::string_view name_or_path, const char* helper);
  PointerOutcome SendAtCentre(const Button& button, PointerEvent::Kind kind);

  Engine& engine_;
  glm::ivec2 window_size_;
  UiTree tree_;
  UiPointerRouter router_;
  OverlayDrawList draw_list_;
  bool draw_list_read_ = false;
  bool laid_out_unpainted_ = false;
  PointerEvents* events_ = nullptr;
};

}  // namespace fm
