#include "platform/core/ObjectTemplates.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

void ObjectTemplates::Register(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }

bool ObjectTemplates::Has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

GameObject* ObjectTemplates::Create(std::string_view path) {
  auto it = builders_.find(path);
  if (it == builders_.end()) {
    Log::Warning("no object template at \"", path, "\"");
    return nullptr;
  }
  engine_.BeginCreationBatch();
  GameObject& root = it->second(engine_);
  engine_.EndCreationBatch();
  return &root;
}

GameObject* ObjectTemplates::Create(std::string_view path, const glm::vec3& position, const glm::quat& rotation) {
  auto it = builders_.find(path);
  if (it == builders_.end()) return Create(path);
  engine_.BeginCreationBatch();
  GameObject& root = it->second(engine_);
  root.GetTransform().SetWorldPosition(position);
  root.GetTransform().SetWorldRotation(rotation);
  engine_.EndCreationBatch();
  return &root;
}

}  // namespace fm
