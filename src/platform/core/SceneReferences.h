#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class GameObject;
// Not included: Ref.h reaches this header through Engine.h. Its users have it anyway.
template <class T>
class Ref;

/// The references a component says its scene must set, each checked as it is named. A list
/// must hold at least one element and every element must be set; an empty one is named by its
/// field, an empty element by its index ("Texts[2]").
class SceneReferenceList {
 public:
  template <class T>
  void Require(std::string_view field, const Ref<T>& reference) { Note(field, static_cast<bool>(reference)); }
  template <class T>
  void Require(std::string_view field, const T* pointer) { Note(field, pointer != nullptr); }
  template <class T>
  void Require(std::string_view field, const std::shared_ptr<T>& asset) { Note(field, asset != nullptr); }
  template <class T>
  void Require(std::string_view field, const std::vector<T>& list) {
    if (list.empty()) Note(field, false);
    for (std::size_t i = 0; i < list.size(); ++i) Require(Element(field, i), list[i]);
  }
  /// For a list of records: empty counts as missing; the caller names each record's own fields.
  template <class T>
  void RequireNotEmpty(std::string_view field, const std::vector<T>& list) { Note(field, !list.empty()); }

  /// "Texts[2]".
  static std::string Element(std::string_view field, std::size_t index);

  /// The fields named so far that were empty, in the order named.
  const std::vector<std::string>& Missing() const { return missing_; }

 private:
  void Note(std::string_view field, bool set) {
    if (!set) missing_.emplace_back(field);
  }

  std::vector<std::string> missing_;
};

/// One required reference that a built scene left empty.
struct MissingSceneReference {
  std::string controller;  ///< the component's class, e.g. "PlayController"
  std::string field;       ///< e.g. "CompletePanel" or "TotalCashText[1]"
  std::string object;      ///< path of the component's object

  bool operator==(const MissingSceneReference&) const = default;
};

/// Every required reference left empty by the components of `root` and its descendants,
/// hidden ones included (a hidden panel is wired like any other).
std::vector<MissingSceneReference> FindMissingSceneReferences(const GameObject& root);

/// "PlayController.CompletePanel is not set in scene PlayMode (object PlayController)", for
/// `where` = "scene PlayMode".
std::string DescribeMissingSceneReference(const MissingSceneReference& missing, std::string_view where);

/// One error line per missing reference.
void LogMissingSceneReferences(const std::vector<MissingSceneReference>& missing, std::string_view where);

}  // namespace fm
