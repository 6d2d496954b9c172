#pragma once

#include <memory>

namespace fm {

class Engine;
class Texture;

/// The gallery's 3D corner: ground, primitives, a composed tractor shape, sun, fog, smoke, the
/// main camera and a top-down camera drawing into the returned texture.
std::shared_ptr<Texture> BuildGalleryWorld(Engine& engine);

}  // namespace fm
