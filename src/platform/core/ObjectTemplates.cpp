/*
 * Maps resource paths to builder functions and runs one builder for each Create. The builder runs
 * between BeginCreationBatch and EndCreationBatch, and the finished root is then checked for
 * required references left empty. While a scene is being built that check is left to SceneManager.
 */
#include "platform/core/ObjectTemplates.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"

namespace fm {

void ObjectTemplates::Register(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }

bool ObjectTemplates::Has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

std::vector<std::string> ObjectTemplates::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(builders_.size());
  for (const auto& entry : builders_) paths.push_back(entry.first);
  return paths;
}

void ObjectTemplates::CheckReferences(const GameObject& root, std::string_view path) const {
  // Made while a scene is built, it is checked with the scene.
  if (engine_.Scenes().Building()) return;
  LogMissingSceneReferences(FindMissingSceneReferences(root), "template " + std::string(path));
}

GameObject* ObjectTemplates::Create(std::string_view path) {
  auto it = builders_.find(path);
  if (it == builders_.end()) {
    Log::Warning("no object template at \"", path, "\"");
    return nullptr;
  }
  engine_.BeginCreationBatch();
  GameObject& root = it->second(engine_);
  engine_.EndCreationBatch();
  CheckReferences(root, path);
  return &root;
}

GameObject* ObjectTemplates::Create(std::string_view path, const glm::vec3& position, const glm::quat& rotation) {
  auto it = builders_.find(path);
  // The plain overload repeats the failed lookup, logs the warning and returns null.
  if (it == builders_.end()) return Create(path);
  engine_.BeginCreationBatch();
  GameObject& root = it->second(engine_);
  // Placed before the batch ends, so creation hooks already see the final position and rotation
  // and not the builder's own.
  root.GetTransform().SetWorldPosition(position);
  root.GetTransform().SetWorldRotation(rotation);
  engine_.EndCreationBatch();
  CheckReferences(root, path);
  return &root;
}

}  // namespace fm
