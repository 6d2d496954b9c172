/*
 * Walks an object tree and collects the required references its components report as empty. Each
 * component fills a fresh SceneReferenceList, and its missing fields become records with the
 * component's type name, the field and the object's path. ObjectTemplates and SceneManager pass
 * these records to the logging function here.
 */
#include "platform/core/SceneReferences.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

// Field "doors" with index 2 gives "doors[2]".
std::string SceneReferenceList::Element(std::string_view field, std::size_t index) {
  return std::string(field) + "[" + std::to_string(index) + "]";
}

namespace {

void Collect(const GameObject& object, std::vector<MissingSceneReference>& missing) {
  // A duplicate singleton that removed itself is not part of the scene.
  if (object.IsDestroyed()) return;
  std::string path;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    SceneReferenceList list;
    component.DeclareSceneReferences(list);
    if (list.Missing().empty()) continue;
    // The path is built at the first missing field and reused for the object's other components,
    // so complete objects never pay for it.
    if (path.empty()) path = object.Path();
    const std::string controller = component.TypeName();
    for (const std::string& field : list.Missing()) missing.push_back({controller, field, path});
  }
  // Children follow their parent in the result, and a destroyed object returns above before
  // reaching this, which leaves out its whole subtree.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), missing);
}

}  // namespace

std::vector<MissingSceneReference> FindMissingSceneReferences(const GameObject& root) {
  std::vector<MissingSceneReference> missing;
  Collect(root, missing);
  return missing;
}

std::string DescribeMissingSceneReference(const MissingSceneReference& missing, std::string_view where) {
  // Gives text such as "Gate.hinge is not set in scene Farm (object Gate)".
  return missing.controller + "." + missing.field + " is not set in " + std::string(where) + " (object " +
         missing.object + ")";
}

void LogMissingSceneReferences(const std::vector<MissingSceneReference>& missing, std::string_view where) {
  for (const MissingSceneReference& one : missing) Log::Error(DescribeMissingSceneReference(one, where));
}

}  // namespace fm
