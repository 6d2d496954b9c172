#pragma once

namespace fm {

class Country;
class Engine;

/// The named objects of the locations, found by name by the drive:
///   "StartingPoint/<location>/Start<n>" (first child "FreshStart", shown on a fresh start only;
///     the group's ToggleStartingPoint picks one),
///   "CargoTrailerPositions/<location>",
///   "FinishPoints/<location>/Finish<n>" (tag "FinishPoint", a trigger box and a parking-bay marking;
///     the group's ToggleFinishPoint shows one when the group is first shown),
///   "MapMarkers/<location>" (with a child "Text").
/// A drive starts with the start groups, candidates, finish groups and markers hidden; the drive
/// shows what it picks. The viewing scene shows everything.
class LocationBuilder {
 public:
  /// The large-map pins live on their own layer, so the map camera draws them and the drive's
  /// chase camera can leave them out.
  static constexpr int kMapMarkerLayer = 13;

  struct Options {
    /// Show every group, candidate and marker (for looking at the country).
    bool show_all = false;
  };

  static void Build(Engine& engine, const Country& country, const Options& options);
};

}  // namespace fm
