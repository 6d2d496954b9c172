#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/SceneReferences.h"

namespace fm {

class Engine;
class GameObject;

/// Scenes by name and build index, each a function that builds its objects. A load takes effect
/// at the end of the frame: every object not marked to survive is destroyed, then the new scene
/// is built.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;
  static constexpr int kNoBuildIndex = -1;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(std::string name, int build_index, Builder builder);
  bool Has(std::string_view name) const;
  /// Every registered scene, in the order registered.
  std::vector<std::string> Names() const;
  /// Asks for a load at the end of this frame; false (logged) for an unknown scene. A later
  /// request in the same frame replaces an earlier one.
  bool Load(std::string_view name);
  bool Load(int build_index);
  /// Name of the scene loaded last ("" before the first load).
  const std::string& ActiveName() const { return active_name_; }
  int ActiveBuildIndex() const { return active_index_; }
  bool LoadPending() const { return pending_.has_value(); }
  /// The required references the last scene built left empty (each also logged at the build).
  const std::vector<MissingSceneReference>& MissingReferences() const { return missing_references_; }
  /// True while a scene is built (its builder and the creation hooks after it): what is made
  /// then is checked with the scene.
  bool Building() const { return building_; }

  /// Performs a requested load; the engine calls it at the end of the frame.
  void ApplyPendingLoad();

 private:
  struct Entry {
    std::string name;
    int build_index;
    Builder builder;
  };
  const Entry* FindByName(std::string_view name) const;
  void CheckReferences(const std::unordered_set<const GameObject*>& survivors);

  Engine& engine_;
  std::vector<Entry> scenes_;
  std::optional<std::size_t> pending_;
  std::string active_name_;
  int active_index_ = kNoBuildIndex;
  std::vector<MissingSceneReference> missing_references_;
  bool building_ = false;
};

}  // namespace fm
