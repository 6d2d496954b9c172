#pragma once

namespace fm {

class Engine;
class GameContent;

/// "Gallery": every interface widget, a few meshes under the sun, a render-to-texture camera
/// and a button for every sound. The place to look when something looks or sounds wrong.
void RegisterGalleryScene(Engine& engine, const GameContent& content);

inline constexpr const char* kGallerySceneName = "Gallery";

}  // namespace fm
