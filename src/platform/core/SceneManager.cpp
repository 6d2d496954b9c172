/*
 * Holds the registered scenes and swaps them in two steps. Load only records which scene is
 * wanted, and ApplyPendingLoad then destroys the roots that do not survive, runs the builder
 * inside a creation batch, and checks the new roots for missing references. While building_ is
 * set, ObjectTemplates skips its own check, so a missing reference is reported once, under the
 * scene's name.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

void SceneManager::Register(std::string name, int build_index, Builder builder) {
  for (Entry& entry : scenes_) {
    if (entry.name == name) {
      // Replacing in place keeps the entry's position, so an index held in pending_ still points
      // at this scene.
      entry = Entry{std::move(name), build_index, std::move(builder)};
      return;
    }
  }
  scenes_.push_back(Entry{std::move(name), build_index, std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindByName(std::string_view name) const {
  for (const Entry& entry : scenes_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

bool SceneManager::Has(std::string_view name) const { return FindByName(name) != nullptr; }

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  names.reserve(scenes_.size());
  for (const Entry& entry : scenes_) names.push_back(entry.name);
  return names;
}

bool SceneManager::Load(std::string_view name) {
  const Entry* entry = FindByName(name);
  if (entry == nullptr) {
    Log::Error("no scene named \"", name, "\"");
    return false;
  }
  // Stored as an index, since a later Register may move the entries in memory.
  pending_ = static_cast<std::size_t>(entry - scenes_.data());
  return true;
}

bool SceneManager::Load(int build_index) {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    // Several scenes may carry kNoBuildIndex, so asking for it matches none of them.
    if (scenes_[i].build_index == build_index && build_index != kNoBuildIndex) {
      pending_ = i;
      return true;
    }
  }
  Log::Error("no scene with build index ", build_index);
  return false;
}

void SceneManager::ApplyPendingLoad() {
  if (!pending_) return;
  // Copied, because the builder may register scenes and move the vector while it runs.
  const Entry entry = scenes_[*pending_];
  // Cleared before the build, so a Load requested by the builder or a creation hook stays pending
  // for the next call.
  pending_.reset();

  // Gathered first, so the walk by index does not depend on what destroying does to the root list.
  std::vector<GameObject*> leaving;
  for (std::size_t i = 0; i < engine_.RootCount(); ++i) {
    if (!engine_.Root(i).SurvivesSceneLoads()) leaving.push_back(&engine_.Root(i));
  }
  // Destroyed objects stay in memory until the frame ends, so these pointers hold throughout.
  for (GameObject* root : leaving) engine_.DestroyImmediate(*root);
  active_name_ = entry.name;
  active_index_ = entry.build_index;
  // Taken after the old roots are destroyed and before the build, so any root not in this set
  // counts as new.
  std::unordered_set<const GameObject*> survivors;
  for (std::size_t i = 0; i < engine_.RootCount(); ++i) survivors.insert(&engine_.Root(i));
  building_ = true;
  engine_.BeginCreationBatch();
  entry.builder(engine_);
  engine_.EndCreationBatch();
  building_ = false;
  CheckReferences(survivors);
}

void SceneManager::CheckReferences(const std::unordered_set<const GameObject*>& survivors) {
  // Survivors were checked with the scene that made them.
  missing_references_.clear();
  for (std::size_t i = 0; i < engine_.RootCount(); ++i) {
    const GameObject& root = engine_.Root(i);
    if (survivors.contains(&root)) continue;
    for (MissingSceneReference& missing : FindMissingSceneReferences(root)) {
      missing_references_.push_back(std::move(missing));
    }
  }
  LogMissingSceneReferences(missing_references_, "scene " + active_name_);
}

}  // namespace fm
