#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm {

class Engine;
class GameObject;

/// Object templates by resource path ("Trailers/Trailer1"), registered by content. A template is
/// a function that builds a fresh root object each time it is created.
class ObjectTemplates {
 public:
  using Builder = std::function<GameObject&(Engine&)>;

  explicit ObjectTemplates(Engine& engine) : engine_(engine) {}

  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const;
  /// Every registered path, sorted.
  std::vector<std::string> Paths() const;
  /// A new instance, complete before any of its components' creation hooks run; null (logged)
  /// when no template has this path. Required references it leaves empty are logged.
  GameObject* Create(std::string_view path);
  GameObject* Create(std::string_view path, const glm::vec3& position, const glm::quat& rotation);

 private:
  void CheckReferences(const GameObject& root, std::string_view path) const;

  Engine& engine_;
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace fm
