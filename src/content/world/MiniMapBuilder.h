#pragma once

#include <memory>

namespace fm {

class Engine;
class GameObject;
class Image;
class MiniMapFollower;
class Texture;

/// The driving screen's mini map: a follower with a camera drawing into a square texture, and
/// the framed image that shows it.
class MiniMapBuilder {
 public:
  /// The map's size on the reference canvas, and its texture's: drawn at the size it is shown
  /// at, no pixel is drawn only to be scaled away.
  static constexpr int kTextureSize = 220;
  /// Layers the map's camera leaves out: the large map's pins, the tractor's reaches and the
  /// zones; the route markers (12) are drawn by a second pass over the ground.
  static constexpr int kLargeMapPinsLayer = 13;

  /// "MiniMapFollower" with "MiniMapCamera" (with the marker pass "MiniMapMarkerCamera") and
  /// the placements "MiniMapTop", "MiniMapNear" and "MiniMapFar". It follows nothing until given
  /// a vehicle.
  static MiniMapFollower& BuildFollower(Engine& engine, std::shared_ptr<Texture> target);
  /// "MiniMap" on `canvas`, top right: a dark frame around the image "MiniMap/Map".
  static Image& BuildPanel(GameObject& canvas, std::shared_ptr<Texture> texture);
  /// Both, sharing a new render texture; the follower is returned.
  static MiniMapFollower& Build(Engine& engine, GameObject& canvas);
};

}  // namespace fm
